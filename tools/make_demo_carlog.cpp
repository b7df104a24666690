// make_demo_carlog LIST CARLOG
//
// Writes the CARLOG file of the demo data from its readable list (see demo_carlog.h):
//     make_demo_carlog data/demo/carlog.txt data/demo/CARLOG

#include <fstream>
#include <iostream>
#include <sstream>

#include "demo_carlog.h"

int main(int argc, char** argv) {
    // Usage mistakes exit with 2; an unreadable list, a refused line or a failed write exit with
    // 1.
    if (argc != 3) {
        std::cerr << "usage: make_demo_carlog LIST CARLOG\n";
        return 2;
    }
    // Binary mode hands line ends over as written; NextListLine drops the CR of a CR LF itself.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_demo_carlog: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes;
    try {
        bytes = tallybook::tools::MakeCarLogFile(text.str());
    } catch (const std::exception& e) {
        std::cerr << "make_demo_carlog: " << argv[1] << ", " << e.what() << "\n";
        return 1;
    } catch (const tallybook::ProgramError& e) {
        std::cerr << "make_demo_carlog: " << argv[1] << ", miles too large for a record (error "
                  << e.code << ")\n";
        return 1;
    }
    // The output is opened only after the whole list converted, so a refused list leaves an
    // existing CARLOG as it was.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "make_demo_carlog: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
