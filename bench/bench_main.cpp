// The benchmark program.
//
// Usage:
//   tallybook_bench [scan] [records] [runs]     the register scan (defaults 100000 and 5)
//   tallybook_bench totals [runs] [records...]  the contractor totals run (defaults 5 and
//                                               10000 100000 1000000)
// The best of the runs is reported. Build with -DTALLYBOOK_BENCH=ON, in a Release build.

#include <cstdlib>
#include <string>
#include <vector>

namespace bench {
void ScanBench(long records, int runs);
void TotalsBench(const std::vector<long>& sizes, int runs);
}  // namespace bench

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "totals") {
        const int runs = args.size() > 1 ? std::atoi(args[1].c_str()) : 5;
        std::vector<long> sizes;
        for (std::size_t i = 2; i < args.size(); ++i) sizes.push_back(std::atol(args[i].c_str()));
        if (sizes.empty()) sizes = {10000, 100000, 1000000};
        bench::TotalsBench(sizes, runs);
        return 0;
    }
    if (!args.empty() && args[0] == "scan") args.erase(args.begin());
    const long records = !args.empty() ? std::atol(args[0].c_str()) : 100000;
    const int runs = args.size() > 1 ? std::atoi(args[1].c_str()) : 5;
    bench::ScanBench(records, runs);
    return 0;
}
