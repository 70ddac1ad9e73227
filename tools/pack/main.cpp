/*
 * Reads the command line and runs one of two jobs: packing content folders into a package or, with
 * --update-from, writing the files that update one package to another. Exceptions from either job
 * become a message and exit code 1, so the frame loop is shut down after a failure too.
 */
#include "packer.h"
#include "scene/frame_loop.h"
#include "update_files.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int count, char** arguments) {
    Pack::Options options;
    CLI::App app("Packs content folders into a package that the player runs.", "zqpack");
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "zqpack: " + std::string(error.what()) + "\n";
    });
    Pack::UpdateOptions update;
    app.add_option("-o", options.package, "The package folder to write, or the update server's folder")
        ->required();
    app.add_option("--resource-version", options.resourceVersion, "The version of the resources")
        ->check(CLI::NonNegativeNumber);
    const auto contents = app.add_option("CONTENT_DIR", options.contentFolders,
                                         "A later folder's file replaces an earlier one's");
    const auto from =
        app.add_option("--update-from", update.basePackage,
                       "Writes an update server's files instead: the package that players have");
    const auto to = app.add_option("--update-to", update.newPackage, "The package to update them to");
    const auto key = app.add_option("--signing-key", update.signingKey,
                                    "An Ed25519 private key (PEM) that signs the update");
    // The two update packages have to come together, and neither a content folder nor a lone
    // signing key fits: content is for packing, a key for updates.
    from->needs(to)->excludes(contents);
    to->needs(from);
    key->needs(from);
    CLI11_PARSE(app, count, arguments);
    // CONTENT_DIR cannot be marked as required, since an update must not have it, so its absence
    // is checked here.
    if (!*from && options.contentFolders.empty()) {
        std::cerr << "zqpack: CONTENT_DIR is required\n";
        return 1;
    }
    options.warn = [](const std::string& warning) { std::cerr << "zqpack: warning: " << warning << '\n'; };

    int exitCode = 0;
    try {
        if (*from) {
            // The -o option serves both jobs, as package folder or as update folder.
            update.output = options.package;
            Pack::WriteUpdateFiles(update);
        } else {
            Pack::WritePackage(options);
        }
    } catch (const std::exception& error) {
        std::cerr << "zqpack: " << error.what() << '\n';
        exitCode = 1;
    }
    Engine::FrameLoop::Shutdown();
    return exitCode;
}
