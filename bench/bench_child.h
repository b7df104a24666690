#pragma once
// TimeInChild: the step runs in a forked child; the child sends its time back through a pipe and
// the parent reads the child's peak resident size from wait4.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {

template <class Step>
Timing TimeInChild(Step step) {
    int ends[2];
    if (::pipe(ends) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        ::close(ends[0]);
        const auto start = std::chrono::steady_clock::now();
        double sent[2];
        sent[1] = static_cast<double>(step());  // KiB of the run's own scaffolding, left out of the peak
        sent[0] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (::write(ends[1], sent, sizeof sent) != sizeof sent) ::_exit(2);
        ::_exit(0);
    }
    ::close(ends[1]);
    Timing t;
    double got2[2] = {0, 0};
    const bool got = ::read(ends[0], got2, sizeof got2) == sizeof got2;
    t.seconds = got2[0];
    ::close(ends[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a benchmark step failed\n");
        std::exit(1);
    }
    t.peakKiB = usage.ru_maxrss - static_cast<long>(got2[1]);
    t.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return t;
}

}  // namespace bench
