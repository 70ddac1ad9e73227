// zqreference FOLDER
//
// Writes the script API reference into FOLDER: one Markdown page per script module and an index, and under
// FOLDER/annotations one file a module of annotations for a Lua language server.

#include "annotation_writer.h"
#include "reference_writer.h"

#include <exception>
#include <iostream>

int main(int count, char** arguments) {
    if (count != 2) {
        std::cerr << "usage: zqreference FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = arguments[1];
        const auto pages = Reference::WriteReference(folder);
        const auto annotations = Reference::WriteAnnotations(folder / "annotations");
        std::cout << "Wrote " << pages.size() << " pages into " << folder.string() << " and "
                  << annotations.size() << " annotation files into " << (folder / "annotations").string()
                  << ".\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
