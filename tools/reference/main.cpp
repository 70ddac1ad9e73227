// zqreference FOLDER
//
// Writes the script API reference into FOLDER: one Markdown page per script module and an index.

#include "reference_writer.h"

#include <exception>
#include <iostream>

int main(int count, char** arguments) {
    if (count != 2) {
        std::cerr << "usage: zqreference FOLDER\n";
        return 2;
    }
    try {
        const auto pages = Reference::WriteReference(arguments[1]);
        std::cout << "Wrote " << pages.size() << " pages into " << arguments[1] << ".\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
