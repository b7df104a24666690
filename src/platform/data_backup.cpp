#include "platform/data_backup.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_toolkit.h"
#include "platform/system_calls.h"

namespace tallybook {

namespace {

constexpr std::string_view kPartialPrefix = ".partial-";

// Runs one step of the backup; its failure is named by `label` instead of its path, since the
// line it ends up on is 80 columns wide and the folders of the backups are long names.
template <typename Step>
void Labelled(const std::string& label, Step step) {
    try {
        step();
    } catch (const FileError& e) {
        throw FileError{label, e.error, e.refusal};
    }
}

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

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether `source` is as it was when the backup `previousDir` took its copy `copy`: the same size
// and modification time, and no change of any kind since that backup was made. A rewrite that
// keeps the size and puts the old modification time back still moves the file's change time
// (which no program can set) past the backup's; a change within the same clock tick as the
// backup counts as a change too, so doubt always means a copy.
bool Unchanged(const struct stat& source, const std::string& copy, const struct stat& previousDir) {
    struct stat c {};
    if (systemCalls.lstat(copy.c_str(), &c) != 0 || !S_ISREG(c.st_mode)) return false;
    return c.st_size == source.st_size && c.st_mtim.tv_sec == source.st_mtim.tv_sec &&
           c.st_mtim.tv_nsec == source.st_mtim.tv_nsec && Before(source.st_ctim, previousDir.st_mtim);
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

// What a run killed during its backup left behind; a backup that another copy of the program
// running on the folder is making right now is left to it.
void RemoveKilledPartials(const std::string& backups) {
    for (const std::string& name : FolderEntries(backups)) {
        if (name.starts_with(kPartialPrefix) && !MakerRuns(name)) RemoveTreeQuietly(backups + "/" + name);
    }
}

// A file of the backup: taken from the previous backup by a second name, or copied.
struct PlannedCopy {
    const BackupSource* source;
    bool link;
};

struct BackupPlan {
    std::vector<PlannedCopy> copies;
    bool changed = false;  // something differs from the previous backup
};

// Which files are there, and which of them changed since the `previous` backup (none: every file
// is copied). A file gone since then is a change too; a link or what is not a regular file under
// a data file's name is refused.
BackupPlan PlanBackup(const std::vector<BackupSource>& files, const std::string& previous) {
    struct stat previousDir {};
    const bool havePrevious = !previous.empty() && systemCalls.lstat(previous.c_str(), &previousDir) == 0;
    BackupPlan plan;
    plan.changed = !havePrevious;
    for (const BackupSource& f : files) {
        struct stat st {};
        const std::string copy = previous + "/" + f.nameInBackup;
        if (systemCalls.lstat(f.path.c_str(), &st) != 0) {
            if (havePrevious && PathExists(copy)) plan.changed = true;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            throw FileError{f.nameInBackup, EINVAL, S_ISLNK(st.st_mode) ? FileRefusal::Link : FileRefusal::NotRegular};
        }
        const bool same = havePrevious && Unchanged(st, copy, previousDir);
        if (!same) plan.changed = true;
        plan.copies.push_back({&f, same});
    }
    return plan;
}

// A name for the new backup that no backup has yet.
std::string FreeStamp(const std::string& backups, std::time_t now) {
    std::string stamp = StampOf(now);
    for (int n = 2; PathExists(backups + "/" + stamp); ++n) stamp = StampOf(now) + "-" + std::to_string(n);
    return stamp;
}

// Fills the partial backup folder: a second name for each unchanged file, a copy of the others,
// the note naming the run, every folder synced.
void FillPartial(const std::string& partial, const BackupPlan& plan, const std::string& previous,
                 std::string_view run) {
    std::vector<std::string> folders{partial};
    if (!run.empty()) {
        Labelled("writing a note in backups", [&] {
            CreateFileWith(partial + "/" + std::string(kBackupRunNoteName), std::string(run) + "\n");
        });
    }
    for (const PlannedCopy& step : plan.copies) {
        const std::string& name = step.source->nameInBackup;
        const std::string to = partial + "/" + name;
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) {
            const std::string sub = partial + "/" + name.substr(0, slash);
            if (std::find(folders.begin(), folders.end(), sub) == folders.end()) {
                Labelled("making a folder in backups", [&] { MakeFolder(sub); });
                folders.push_back(sub);
            }
        }
        if (step.link && systemCalls.link((previous + "/" + name).c_str(), to.c_str()) == 0) continue;
        Labelled("copying " + name, [&] { CopyFileKeepingTime(step.source->path, to); });
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        Labelled("syncing a folder in backups", [&] { SyncFolder(*it); });
    }
}

// Builds the backup in a partial folder and renames it into place. Returns its name.
std::string MakeBackup(const std::string& backups, const BackupPlan& plan, const std::string& previous,
                       std::time_t now, std::string_view run, std::string& partial) {
    const std::string stamp = FreeStamp(backups, now);
    partial = backups + "/" + std::string(kPartialPrefix) + stamp + "." + std::to_string(::getpid());
    Labelled("making a folder in backups", [&] { MakeFolder(partial); });
    FillPartial(partial, plan, previous, run);
    const std::string finished = backups + "/" + stamp;
    Labelled("naming backups/" + stamp, [&] { RenamePath(partial, finished); });
    // Until its name is on the disk the backup is not made: should that fail, it goes.
    partial = finished;
    Labelled("syncing a folder in backups", [&] { SyncFolder(backups); });
    partial.clear();
    return stamp;
}

}  // namespace

std::vector<std::string> BackupNames(const std::string& dataDir) {
    std::vector<std::string> names;
    std::vector<std::string> entries;
    try {
        entries = FolderEntries(dataDir + "/" + std::string(kBackupsFolderName));
    } catch (const FileError&) {
        return names;  // no folder of backups that can be read: no backup
    }
    for (std::string& name : entries) {
        if (IsBackupName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string BackUpDataFiles(const std::string& dataDir, const std::vector<BackupSource>& files, int keep,
                            std::time_t now, std::string_view run) {
    if (keep <= 0) return {};
    const std::string backups = dataDir + "/" + std::string(kBackupsFolderName);
    std::string partial;
    try {
        Labelled("making a folder in backups", [&] {
            MakeFolder(backups, true);
            RemoveKilledPartials(backups);
        });
        std::vector<std::string> names = BackupNames(dataDir);
        const std::string previous = names.empty() ? std::string() : backups + "/" + names.back();
        const BackupPlan plan = PlanBackup(files, previous);
        if (plan.changed && !plan.copies.empty()) names.push_back(MakeBackup(backups, plan, previous, now, run, partial));
        // The oldest go, beyond the number kept.
        for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < names.size(); ++i) {
            RemoveTreeQuietly(backups + "/" + names[i]);
        }
    } catch (const FileError& failure) {
        if (!partial.empty()) RemoveTreeQuietly(partial);
        return Describe(failure);
    } catch (const std::exception& e) {
        if (!partial.empty()) RemoveTreeQuietly(partial);
        return e.what();
    }
    return {};
}

}  // namespace tallybook
