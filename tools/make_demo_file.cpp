// make_demo_file KIND LIST FILE
//
// Writes one binary file of the demo data from its readable list, KIND naming which:
//     make_demo_file contract data/demo/contractors.txt data/demo/CONTRACT
//     make_demo_file register data/demo/register.txt    data/demo/TRANSACT
//     make_demo_file carlog   data/demo/carlog.txt      data/demo/CARLOG
//     make_demo_file payck    data/demo/payroll.txt     data/demo/Payck
// The list formats are described in demo_contract.h, demo_register.h, demo_carlog.h and
// demo_payck.h.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "demo_carlog.h"
#include "demo_contract.h"
#include "demo_payck.h"
#include "demo_register.h"

namespace {

using MakeFile = std::string (*)(std::string_view);

MakeFile MakerFor(std::string_view kind) {
    using namespace tallybook::tools;
    if (kind == "contract") return MakeContractFile;
    if (kind == "register") return MakeRegisterFile;
    if (kind == "carlog") return MakeCarLogFile;
    if (kind == "payck") return MakePayrollFile;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const MakeFile make = argc == 4 ? MakerFor(argv[1]) : nullptr;
    if (make == nullptr) {
        std::cerr << "usage: make_demo_file contract|register|carlog|payck LIST FILE\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "make_demo_file: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes;
    try {
        bytes = make(text.str());
    } catch (const std::exception& e) {
        std::cerr << "make_demo_file: " << argv[2] << ", " << e.what() << "\n";
        return 1;
    } catch (const tallybook::ProgramError& e) {
        std::cerr << "make_demo_file: " << argv[2] << ", a number too large for its field (error "
                  << e.code << ")\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "make_demo_file: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
