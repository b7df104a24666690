// make_demo_payck LIST PAYCK
//
// Writes the Payck file of the demo data from its readable list (see demo_payck.h):
//     make_demo_payck data/demo/payroll.txt data/demo/Payck

#include <fstream>
#include <iostream>
#include <sstream>

#include "demo_payck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_demo_payck LIST PAYCK\n";
        return 2;
    }
    // Binary mode keeps the CR bytes, which the list parser strips from CR LF line ends.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_demo_payck: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    // The whole list is read into memory before any record is built.
    text << in.rdbuf();
    std::string bytes;
    try {
        bytes = tallybook::tools::MakePayrollFile(text.str());
    } catch (const std::exception& e) {
        std::cerr << "make_demo_payck: " << argv[1] << ", " << e.what() << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check makes a failed flush of the buffered bytes show in the stream
    // state.
    out.close();
    if (!out) {
        std::cerr << "make_demo_payck: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
