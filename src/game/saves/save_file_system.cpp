#include "game/saves/save_file_system.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/saves/save_errors.h"

namespace rumpus::saves {

namespace {

[[noreturn]] void Fail(std::string_view operation, const std::filesystem::path& path, int error) {
    throw SaveIoError(fmt::format("{} \"{}\" failed: {}", operation, path.string(), std::strerror(error)));
}

class PosixWritableFile : public IWritableFile {
public:
    PosixWritableFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    ~PosixWritableFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void Write(std::span<const uint8_t> bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail("write", path_, errno);
            }
            if (n == 0) Fail("write", path_, EIO);
            done += static_cast<size_t>(n);
        }
    }
    void Sync() override {
        if (::fsync(fd_) != 0) Fail("fsync", path_, errno);
    }
    void Close() override {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) Fail("close", path_, errno);
    }

private:
    int fd_;
    std::filesystem::path path_;
};

}  // namespace

std::unique_ptr<IWritableFile> PosixSaveFileSystem::Create(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("open", path, errno);
    return std::make_unique<PosixWritableFile>(fd, path);
}

void PosixSaveFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("rename to \"" + to.string() + "\" of", from, errno);
}

void PosixSaveFileSystem::Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("unlink", path, errno);
}

void PosixSaveFileSystem::SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("open directory", directory, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) Fail("fsync directory", directory, error);
}

bool PosixSaveFileSystem::Exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::vector<uint8_t>> PosixSaveFileSystem::ReadAll(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("open", path, errno);
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            Fail("read", path, error);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

}  // namespace rumpus::saves
