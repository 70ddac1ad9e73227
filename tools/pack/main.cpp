#include "packer.h"
#include "scene/frame_loop.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int count, char** arguments) {
    Pack::Options options;
    CLI::App app("Packs content folders into a package that the player runs.", "zqpack");
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "zqpack: " + std::string(error.what()) + "\n";
    });
    app.add_option("-o", options.package, "The package folder to write")->required();
    app.add_option("--resource-version", options.resourceVersion, "The version of the resources")
        ->check(CLI::NonNegativeNumber);
    app.add_option("CONTENT_DIR", options.contentFolders, "A later folder's file replaces an earlier one's")
        ->required();
    CLI11_PARSE(app, count, arguments);
    options.warn = [](const std::string& warning) { std::cerr << "zqpack: warning: " << warning << '\n'; };

    int exitCode = 0;
    try {
        Pack::WritePackage(options);
    } catch (const std::exception& error) {
        std::cerr << "zqpack: " << error.what() << '\n';
        exitCode = 1;
    }
    Engine::FrameLoop::Shutdown();
    return exitCode;
}
