/*
 * Carries out the store's file operations with POSIX calls and turns their failures into
 * SaveIoError. Create returns an object that owns the descriptor, to be used in the order Write,
 * Sync, Close; its destructor closes whatever was left open by an exception. ReadAll checks the
 * opened file before reading it and keeps the size limit even if the file grows meanwhile.
 */
#include "game/saves/save_file_system.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    // Closes silently, since a destructor must not throw; callers that need to know of a close
    // error call Close first.
    ~PosixWritableFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void Write(std::span<const uint8_t> bytes) override {
        size_t done = 0;
        // The system may take fewer bytes than offered: if 6 of 10 go out, the next call starts at
        // offset 6 with 4 left. An interrupted call is repeated from the same offset.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail("write", path_, errno);
            }
            // Treated as an error because a repeated zero would keep the loop running forever.
            if (n == 0) Fail("write", path_, EIO);
            done += static_cast<size_t>(n);
        }
    }
    void Sync() override {
        if (::fsync(fd_) != 0) Fail("fsync", path_, errno);
    }
    void Close() override {
        const int fd = fd_;
        // Given up before the close, so that the destructor does not close the same number again
        // after a failure, when it may already belong to another file.
        fd_ = -1;
        if (::close(fd) != 0) Fail("close", path_, errno);
    }

  private:
    int fd_;
    std::filesystem::path path_;
};

}  // namespace

std::unique_ptr<IWritableFile> PosixSaveFileSystem::Create(const std::filesystem::path& path) {
    // O_TRUNC drops the content of a temporary file left by an interrupted write.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("open", path, errno);
    return std::make_unique<PosixWritableFile>(fd, path);
}

void PosixSaveFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("rename to \"" + to.string() + "\" of", from, errno);
}

void PosixSaveFileSystem::Remove(const std::filesystem::path& path) {
    // A name that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("unlink", path, errno);
}

// Syncing a file does not necessarily persist its directory entry, so a rename needs this step to
// survive a power loss.
void PosixSaveFileSystem::SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("open directory", directory, errno);
    const int synced = ::fsync(fd);
    // Saved now because the close below may change errno.
    const int error = errno;
    ::close(fd);
    if (synced != 0) Fail("fsync directory", directory, error);
}

bool PosixSaveFileSystem::Exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The save folder is the player's: anything may stand where the save should be. A FIFO would
// block the open (hence O_NONBLOCK), a device such as /dev/zero would never end, and a huge file
// would be read whole; none of them is a save.
std::optional<std::vector<uint8_t>> PosixSaveFileSystem::ReadAll(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file means "no save"; other errors, such as a denied permission, throw,
        // so they are not mistaken for a first start.
        if (errno == ENOENT) return std::nullopt;
        Fail("open", path, errno);
    }
    // The error code arrives by value, so closing the descriptor cannot change what is reported.
    const auto fail = [&](std::string_view operation, int error) {
        ::close(fd);
        Fail(operation, path, error);
    };
    struct stat info {};
    // Asks the open descriptor rather than the path, so the file checked is the file read even if
    // the name is replaced in between.
    if (::fstat(fd, &info) != 0) fail("stat", errno);
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw SaveIoError(fmt::format("\"{}\" is not a regular file", path.string()));
    }
    if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        throw SaveIoError(fmt::format("\"{}\" is {} bytes, more than a save can be ({})", path.string(),
                                      info.st_size, kMaxFileBytes));
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // The file may grow while it is read: read at most the limit, and one byte more to notice.
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > kMaxFileBytes) {
                ::close(fd);
                throw SaveIoError(fmt::format("\"{}\" grew past the size a save can be ({})", path.string(),
                                              kMaxFileBytes));
            }
            // A full buffer does not prove the end of the file, so there must be room for another
            // read. A 10-byte file fills 10 bytes, grows the buffer to 4096, reads 0 and is cut
            // back to 10.
            bytes.resize(std::min<size_t>(kMaxFileBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("read", errno);
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

}  // namespace rumpus::saves
