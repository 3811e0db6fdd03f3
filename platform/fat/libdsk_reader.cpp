/*
 * Reads an image with libdsk in a forked child and rebuilds it in the parent from what arrives
 * through a pipe. ReadLibdskImage forks; the child runs SendImage and exits, while the parent runs
 * ReceiveImage, ends a child that failed it and collects its status. The pipe carries raw values
 * without tags, so both functions must keep the same fields in the same order. IsFloppyGeometry is
 * applied on both sides, each time before memory is sized by the geometry.
 */
#include "platform/fat/libdsk_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fat {
namespace {

// Far more than any floppy image takes, short enough that a hung reader
// does not seem to hang the program.
constexpr int ReadingMilliseconds = 20000;
// Shared by both sides: the child cuts a longer comment to this length, and the parent refuses a
// greater length.
constexpr std::uint32_t MaximumCommentBytes = 64 * 1024;

// libdsk reports its progress ("Checking compression...") on the terminal
// unless told otherwise; a library call has nothing to say there.
void IgnoreReport(const char*) {}
void IgnoreReportEnd() {}

// A pipe may take fewer bytes than offered, so the rest is offered again until all are gone. A
// length of 0, as for an empty comment, succeeds without a write.
bool WriteAll(int descriptor, const void* data, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (length > 0) {
        const ssize_t put = ::write(descriptor, bytes, length);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        length -= std::size_t(put);
    }
    return true;
}

// The monotonic clock does not jump when the time of day is set, which would stretch or cut a
// deadline. 12 s and 345678901 ns give 12345.
std::int64_t NowMilliseconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reads exactly `length` bytes before `deadline`; false on an end, an error or the time running out.
bool ReadAll(int descriptor, void* data, std::size_t length, std::int64_t deadline)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    while (length > 0) {
        // Worked out anew on each round, so interrupted waits and small pieces all use up the same
        // time.
        const std::int64_t left = deadline - NowMilliseconds();
        if (left <= 0)
            return false;
        pollfd wait {descriptor, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        // Poll also wakes when the child has closed its end; read then returns 0, which ends the
        // wait at once instead of at the deadline.
        const ssize_t got = ::read(descriptor, bytes, length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        length -= std::size_t(got);
    }
    return true;
}

// The child's work: the image read with libdsk, written to `descriptor` as
// the geometry, the sector count, the unreadable flags, the sectors, the
// comment's length and the comment.
bool SendImage(int descriptor, const std::string& hostPath, const char* driverName, std::uint64_t maximumBytes)
{
    dsk_reportfunc_set(IgnoreReport, IgnoreReportEnd);
    DSK_PDRIVER driver = nullptr;
    if (dsk_open(&driver, hostPath.c_str(), driverName, nullptr) != DSK_ERR_OK)
        return false;
    DSK_GEOMETRY geometry {};
    if (dsk_getgeom(driver, &geometry) != DSK_ERR_OK || !IsFloppyGeometry(geometry, maximumBytes))
        return false;
    const std::uint64_t sectorCount = std::uint64_t(geometry.dg_cylinders) * geometry.dg_heads * geometry.dg_sectors;
    std::vector<std::uint8_t> sector(geometry.dg_secsize);
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> unreadable;
    bytes.reserve(sectorCount * geometry.dg_secsize);
    for (dsk_pcyl_t cylinder = 0; cylinder < geometry.dg_cylinders; ++cylinder) {
        for (dsk_phead_t head = 0; head < geometry.dg_heads; ++head) {
            for (dsk_psect_t index = 0; index < geometry.dg_sectors; ++index) {
                // Cleared each time, so that a sector that cannot be read does not carry the bytes
                // of the one before it. It still takes its place in `bytes`, which keeps the
                // offsets of all later sectors right.
                std::fill(sector.begin(), sector.end(), 0);
                const bool read = dsk_pread(driver, &geometry, sector.data(), cylinder, head,
                                            index + geometry.dg_secbase) == DSK_ERR_OK;
                unreadable.push_back(read ? 0 : 1);
                bytes.insert(bytes.end(), sector.begin(), sector.end());
            }
        }
    }
    std::string comment;
    if (char* text = nullptr; dsk_get_comment(driver, &text) == DSK_ERR_OK && text != nullptr)
        comment.assign(text, ::strnlen(text, MaximumCommentBytes));
    const std::uint32_t commentLength = std::uint32_t(comment.size());
    // Nothing is sent until the whole image has been read, so the parent's time limit covers
    // libdsk's work as well as the transfer. The geometry can go as it lies in memory, since both
    // ends are the same program.
    return WriteAll(descriptor, &geometry, sizeof geometry) && WriteAll(descriptor, &sectorCount, sizeof sectorCount) &&
           WriteAll(descriptor, unreadable.data(), unreadable.size()) &&
           WriteAll(descriptor, bytes.data(), bytes.size()) &&
           WriteAll(descriptor, &commentLength, sizeof commentLength) &&
           WriteAll(descriptor, comment.data(), comment.size());
}

// The parent's side: everything the child sent, checked before use.
bool ReceiveImage(int descriptor, std::uint64_t maximumBytes, LibdskImage& image)
{
    // One deadline for the whole answer: a child that trickles bytes cannot win more time with
    // each piece.
    const std::int64_t deadline = NowMilliseconds() + ReadingMilliseconds;
    std::uint64_t sectorCount = 0;
    if (!ReadAll(descriptor, &image.geometry, sizeof image.geometry, deadline) ||
        !IsFloppyGeometry(image.geometry, maximumBytes) ||
        !ReadAll(descriptor, &sectorCount, sizeof sectorCount, deadline))
        return false;
    const DSK_GEOMETRY& geometry = image.geometry;
    // The count must agree with the geometry already checked, so the two sizes below are bounded
    // by maximumBytes and not by a number the child chose.
    if (sectorCount != std::uint64_t(geometry.dg_cylinders) * geometry.dg_heads * geometry.dg_sectors)
        return false;
    image.unreadable.assign(sectorCount, 0);
    image.bytes.assign(sectorCount * geometry.dg_secsize, 0);
    std::uint32_t commentLength = 0;
    // The comment's length is checked before the string is sized by it.
    if (!ReadAll(descriptor, image.unreadable.data(), image.unreadable.size(), deadline) ||
        !ReadAll(descriptor, image.bytes.data(), image.bytes.size(), deadline) ||
        !ReadAll(descriptor, &commentLength, sizeof commentLength, deadline) || commentLength > MaximumCommentBytes)
        return false;
    image.comment.assign(commentLength, '\0');
    return ReadAll(descriptor, image.comment.data(), commentLength, deadline);
}

}  // namespace

bool IsFloppyGeometry(const DSK_GEOMETRY& geometry, std::uint64_t maximumBytes)
{
    // Widened to 64 bits before multiplying. 80 cylinders, 2 heads and 18 sectors of 512 bytes
    // make 1474560. The total needs its own limit: 255 * 2 * 255 * 4096 passes every single one
    // and comes to 532684800.
    const std::uint64_t bytes = std::uint64_t(geometry.dg_cylinders) * geometry.dg_heads * geometry.dg_sectors *
                                geometry.dg_secsize;
    // A power of two shares no bit with the number below it: 512 & 511 is 0, while 768 & 767 is
    // 512 and is refused.
    const bool sectorSizeValid = geometry.dg_secsize >= 512 && geometry.dg_secsize <= 4096 &&
                                 (geometry.dg_secsize & (geometry.dg_secsize - 1)) == 0;
    return geometry.dg_cylinders > 0 && geometry.dg_cylinders <= 255 && geometry.dg_heads > 0 &&
           geometry.dg_heads <= 2 && geometry.dg_sectors > 0 && geometry.dg_sectors <= 255 && sectorSizeValid &&
           bytes <= maximumBytes;
}

// On false, `image` may be partly filled and must not be used.
bool ReadLibdskImage(const std::string& hostPath, const char* driverName, std::uint64_t maximumBytes,
                     LibdskImage& image)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Some of libdsk's drivers complain of damage on the terminal; the
        // program tells of an unreadable image in its own way.
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0)
            ::dup2(nowhere, STDERR_FILENO);
        const bool sent = SendImage(pipeEnds[1], hostPath, driverName, maximumBytes);
        // No exit handlers, no flush of buffers the parent owns.
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // The parent's copy of the writing end is closed before this; while it stayed open, the pipe
    // would never report its end after the child died.
    const bool received = ReceiveImage(pipeEnds[0], maximumBytes, image);
    ::close(pipeEnds[0]);
    // The child may still be busy in libdsk or blocked on a full pipe, and the wait below would
    // then last as long as it does.
    if (!received)
        ::kill(child, SIGKILL);
    int status = 0;
    // Collects the child so that it does not stay behind as a zombie; a signal that interrupts the
    // wait only starts it again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Complete data is not enough: the child must also have ended by itself with status 0.
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace fat
