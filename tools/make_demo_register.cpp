// make_demo_register LIST TRANSACT
//
// Writes the TRANSACT file of the demo data from its readable list (see demo_register.h):
//     make_demo_register data/demo/register.txt data/demo/TRANSACT

#include <fstream>
#include <iostream>
#include <sstream>

#include "demo_register.h"

int main(int argc, char** argv) {
    // Exit 2 marks a usage error, 1 any failure to read, convert or write.
    if (argc != 3) {
        std::cerr << "usage: make_demo_register LIST TRANSACT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_demo_register: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes;
    try {
        // The balances of banks 1 and 2 are carried from line to line, so the whole list is
        // converted in one call.
        bytes = tallybook::tools::MakeRegisterFile(text.str());
    } catch (const std::exception& e) {
        std::cerr << "make_demo_register: " << argv[1] << ", " << e.what() << "\n";
        return 1;
    } catch (const tallybook::ProgramError& e) {
        // This error carries a code but no line number, so only the list's path and the code are
        // printed.
        std::cerr << "make_demo_register: " << argv[1] << ", an amount or balance too large (error "
                  << e.code << ")\n";
        return 1;
    }
    // trunc replaces any earlier TRANSACT, and this is reached only when every line converted.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first makes a failed final flush show in the check below.
    out.close();
    if (!out) {
        std::cerr << "make_demo_register: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
