#include "platform/data_backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/system_calls.h"
#include "platform/unique_fd.h"

namespace tallybook {

namespace {

constexpr std::string_view kPartialPrefix = ".partial-";

// A failure on its way to the one line the user is shown.
struct BackupFailure {
    std::string what;
};

[[noreturn]] void Fail(const std::string& what) { throw BackupFailure{what + ": " + std::strerror(errno)}; }

// YYYYMMDD-HHMMSS, possibly followed by -N.
bool IsBackupName(std::string_view name) {
    if (name.size() < 15 || name[8] != '-') return false;
    for (std::size_t i = 0; i < 15; ++i) {
        if (i != 8 && (name[i] < '0' || name[i] > '9')) return false;
    }
    return name.size() == 15 || name[15] == '-';
}

std::string StampOf(std::time_t now) {
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The failures name the folders briefly: the line they end up on is 80 columns wide.
void SyncFolder(const std::string& path) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) Fail("opening a folder in backups");
    // Some file systems cannot sync a directory (EINVAL); they keep their entries safe themselves.
    if (systemCalls.fdatasync(fd.get()) != 0 && errno != EINVAL) Fail("syncing a folder in backups");
}

void MakeFolder(const std::string& path, bool mayExist) {
    if (::mkdir(path.c_str(), 0755) != 0 && !(mayExist && errno == EEXIST)) Fail("making a folder in backups");
}

// Copies `from` to the new file `to` with its modification time, and syncs the copy.
void CopyFile(const std::string& from, const std::string& to, const std::string& label) {
    const UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.valid()) Fail("reading " + label);
    const UniqueFd out(systemCalls.open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out.valid()) Fail("copying " + label);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("reading " + label);
        }
        if (got == 0) break;
        if (!WriteAllBytes(out.get(), std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            Fail("copying " + label);
        }
    }
    struct stat st {};
    if (::fstat(in.get(), &st) == 0) {
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out.get(), times);
    }
    if (systemCalls.fdatasync(out.get()) != 0) Fail("copying " + label);
}

// Whether `source` is as it was when the backup `previousDir` took its copy `copy`: the same size
// and modification time, and no change since that backup was made (a change within the same
// clock tick as the backup counts as a change, so doubt always means a copy).
bool Unchanged(const struct stat& source, const std::string& copy, const struct stat& previousDir) {
    struct stat c {};
    if (::stat(copy.c_str(), &c) != 0) return false;
    auto before = [](const timespec& a, const timespec& b) {
        return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
    };
    return c.st_size == source.st_size && c.st_mtim.tv_sec == source.st_mtim.tv_sec &&
           c.st_mtim.tv_nsec == source.st_mtim.tv_nsec && before(source.st_ctim, previousDir.st_mtim);
}

std::vector<std::string> FolderEntries(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return names;
    while (const dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
    ::closedir(dir);
    return names;
}

// Whether the process that named a partial backup (".partial-STAMP.PID") still runs.
bool MakerRuns(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    const std::string pid = name.substr(dot + 1);
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) return false;
    const pid_t maker = static_cast<pid_t>(std::stol(pid));
    return maker != ::getpid() && (::kill(maker, 0) == 0 || errno == EPERM);
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace

bool IsSameFolder(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::vector<std::string> BackupNames(const std::string& dataDir) {
    std::vector<std::string> names;
    for (std::string& name : FolderEntries(dataDir + "/" + std::string(kBackupsFolderName))) {
        if (IsBackupName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string BackUpDataFiles(const std::string& dataDir, const std::vector<BackupSource>& files, int keep,
                            std::time_t now) {
    if (keep <= 0) return {};
    const std::string backups = dataDir + "/" + std::string(kBackupsFolderName);
    std::string partial;
    try {
        MakeFolder(backups, true);
        // What a run killed during its backup left behind; a backup that another copy of the
        // program running on the folder is making right now is left to it.
        for (const std::string& name : FolderEntries(backups)) {
            if (name.starts_with(kPartialPrefix) && !MakerRuns(name)) RemoveQuietly(backups + "/" + name);
        }
        std::vector<std::string> names = BackupNames(dataDir);
        const std::string previous = names.empty() ? std::string() : backups + "/" + names.back();
        struct stat previousDir {};
        const bool havePrevious = !previous.empty() && ::stat(previous.c_str(), &previousDir) == 0;

        // Which files are there, and which of them changed since the last backup. A file gone
        // since then is a change too.
        struct Plan {
            const BackupSource* source;
            bool link;
        };
        std::vector<Plan> plan;
        bool changed = !havePrevious;
        for (const BackupSource& f : files) {
            struct stat st {};
            const std::string copy = previous + "/" + f.nameInBackup;
            if (::stat(f.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
                if (havePrevious && ::access(copy.c_str(), F_OK) == 0) changed = true;
                continue;
            }
            const bool same = havePrevious && Unchanged(st, copy, previousDir);
            if (!same) changed = true;
            plan.push_back({&f, same});
        }
        if (changed && !plan.empty()) {
            std::string stamp = StampOf(now);
            for (int n = 2; ::access((backups + "/" + stamp).c_str(), F_OK) == 0; ++n) {
                stamp = StampOf(now) + "-" + std::to_string(n);
            }
            partial = backups + "/" + std::string(kPartialPrefix) + stamp + "." + std::to_string(::getpid());
            MakeFolder(partial, false);
            std::vector<std::string> folders{partial};
            for (const Plan& step : plan) {
                const std::string& name = step.source->nameInBackup;
                const std::string to = partial + "/" + name;
                const std::size_t slash = name.rfind('/');
                if (slash != std::string::npos) {
                    const std::string sub = partial + "/" + name.substr(0, slash);
                    if (std::find(folders.begin(), folders.end(), sub) == folders.end()) {
                        MakeFolder(sub, false);
                        folders.push_back(sub);
                    }
                }
                if (step.link && ::link((previous + "/" + name).c_str(), to.c_str()) == 0) continue;
                CopyFile(step.source->path, to, name);
            }
            for (auto it = folders.rbegin(); it != folders.rend(); ++it) SyncFolder(*it);
            const std::string finished = backups + "/" + stamp;
            if (::rename(partial.c_str(), finished.c_str()) != 0) Fail("naming backups/" + stamp);
            // Until its name is on the disk the backup is not made: should that fail, it goes.
            partial = finished;
            SyncFolder(backups);
            partial.clear();
            names.push_back(stamp);
        }
        // The oldest go, beyond the number kept.
        for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < names.size(); ++i) {
            RemoveQuietly(backups + "/" + names[i]);
        }
    } catch (const BackupFailure& failure) {
        if (!partial.empty()) RemoveQuietly(partial);
        return failure.what;
    } catch (const std::exception& e) {
        if (!partial.empty()) RemoveQuietly(partial);
        return e.what();
    }
    return {};
}

}  // namespace tallybook
