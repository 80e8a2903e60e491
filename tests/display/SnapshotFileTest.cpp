// Snapshot files: the JPEG written from the capture's rows, its errors, and
// the counter file that proposes the next name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "display/JpegWriter.h"
#include "display/SnapshotCounter.h"
#include "display/SnapshotPixels.h"
#include "support/ChildProcess.h"
#include "support/JpegFiles.h"

namespace tq {
namespace {

// Rows in the test capture, more than a picture holds: the JPEG checked below has 265, and the
// surplus rows show which ones the writer drops.
constexpr int CAPTURE_ROWS = 268;

// 37 is odd, so 256 consecutive rows get 256 different greys before the sequence repeats.
// Neighbours differ by 37, or by 219 where the value wraps (row 6 is 222, row 7 is 3), so a
// picture shifted by one row misses the tolerance of 3 used below by a wide margin.
int RowGrey(int row) { return (row * 37) % 256; }

// Every capture row a grey of its own, neighbours far apart, and a pure red
// block that only the byte order keeps red.
QImage RowCodedCapture() {
    QImage capture(SNAPSHOT_WIDTH, CAPTURE_ROWS, QImage::Format_RGB32);
    for (int y = 0; y < CAPTURE_ROWS; ++y) {
        for (int x = 0; x < SNAPSHOT_WIDTH; ++x) {
            capture.setPixel(x, y, qRgb(RowGrey(y), RowGrey(y), RowGrey(y)));
        }
    }
    // The block covers capture rows 96 to 143 and columns 16 to 79. The grey samples in the JPEG
    // test are taken at columns 120 and beyond, well clear of its colour.
    for (int y = 96; y < 144; ++y) {
        for (int x = 16; x < 80; ++x) capture.setPixel(x, y, qRgb(255, 0, 0));
    }
    return capture;
}

// The QFile is destroyed on return, which flushes and closes it, so the content is on disk before
// the caller goes on. A failed open is reported without stopping the test.
std::string WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path.toStdString();
}

// The marker text keeps a missing file distinct from an empty one in a comparison.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Eighteen bytes are 3 rows of 2 pixels of 3 bytes, with no padding between rows. The first pixel
// in the buffer is the capture's bottom left and the last, bytes 15 to 17, its top right. Three
// different channel values make a swapped byte order visible.
TEST(SnapshotPixels, BottomRowFirstInRedGreenBlue) {
    QImage capture(2, 3, QImage::Format_RGB32);
    capture.fill(Qt::black);
    capture.setPixel(0, 2, qRgb(10, 20, 30));
    capture.setPixel(1, 0, qRgb(40, 50, 60));
    const std::vector<uint8_t> pixels = SnapshotPixels(capture);
    ASSERT_EQ(pixels.size(), 18u);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 3),
              (std::vector<uint8_t>{10, 20, 30}));
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + 15, pixels.end()),
              (std::vector<uint8_t>{40, 50, 60}));
}

// The buffer holds the bottom row first, so JPEG row y comes from buffer row 265 - y: row 0 reads
// buffer row 265 (capture row 2) and row 264 reads buffer row 1 (capture row 266). Buffer row 0 is
// skipped, which is why a picture of Height rows needs Height + 1 rows of pixels.
TEST(JpegWriter, WritesTheRowsAboveTheBottomRowTopFirst) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("shot.jpg").toStdString();
    // An existing file of that name must be replaced, not refused or left in place.
    WriteFile(QString::fromStdString(path), "an older file of that name");
    CJpegWriter writer;
    const std::vector<uint8_t> pixels = SnapshotPixels(RowCodedCapture());
    ASSERT_TRUE(writer.WriteJpeg(path, SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, SNAPSHOT_QUALITY, pixels))
        << writer.ErrorText;

    const auto jpeg = test::ReadJpeg(path);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->Width, 240);
    EXPECT_EQ(jpeg->Height, 265);
    EXPECT_EQ(jpeg->Components, 3);
    EXPECT_TRUE(jpeg->Baseline);
    EXPECT_FALSE(jpeg->Progressive);
    // Quality 100: every step of the quantisation table is 1.
    EXPECT_EQ(jpeg->LumaTable, std::vector<int>(64, 1));

    // The 268-row capture loses its two top rows and its bottom row.
    int worst = 0;
    // The largest deviation of 795 samples is collected first, so a wrong row order gives one
    // failure instead of hundreds.
    for (int y = 0; y < jpeg->Height; ++y) {
        for (int x : {120, 180, 239}) {
            const QRgb got = jpeg->Picture.pixel(x, y);
            worst = std::max(worst, std::abs(qGreen(got) - RowGrey(y + 2)));
        }
    }
    EXPECT_LE(worst, 3);
    // JPEG row 118 is capture row 120, so this is the centre of the red block. With red and blue
    // swapped the pixel would come out blue.
    const QRgb red = jpeg->Picture.pixel(48, 118);
    EXPECT_GE(qRed(red), 235);
    EXPECT_LE(qGreen(red), 20);
    EXPECT_LE(qBlue(red), 20);
}

TEST(JpegWriter, FailuresLeaveNoFileBehind) {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("taken");
    struct CCase {
        const char* Name;
        QString Path;
        int Height;
        const char* Message;  // starting with '(': the open-failure text, then this reason
    };
    const CCase cases[] = {
        {"missing folder", folder.filePath("gone/shot.jpg"), SNAPSHOT_HEIGHT,
         "(No such file or directory)"},
        {"a folder of that name", folder.filePath("taken"), SNAPSHOT_HEIGHT, "(Is a directory)"},
        {"library error", folder.filePath("huge.jpg"), 65501,
         "Maximum supported image dimension is 65500 pixels"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One row more than the height, so the check for a short buffer cannot fail first and hide
        // the error under test. For 65501 rows that is about 47 MB.
        const std::vector<uint8_t> pixels(size_t(SNAPSHOT_WIDTH) * 3 * size_t(c.Height + 1), 128);
        CJpegWriter writer;
        const std::string path = c.Path.toStdString();
        EXPECT_FALSE(writer.WriteJpeg(path, SNAPSHOT_WIDTH, c.Height, SNAPSHOT_QUALITY, pixels));
        const std::string expected = *c.Message != '('
                                         ? std::string(c.Message)
                                         : "Can't open file\"" + path + "\" " + c.Message;
        EXPECT_EQ(writer.ErrorText, expected);
        // Asks for a regular file because the folder "taken" exists and has to stay. The listing
        // below includes hidden names, so a leftover temporary file would show as well.
        EXPECT_FALSE(QFileInfo(c.Path).isFile());
        QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    }
}

// The name already uses the whole 255 bytes, so a writer that put the picture under a longer
// temporary name, such as this one with a suffix, would fail here.
TEST(JpegWriter, LongestNameTheFolderTakes) {
    QTemporaryDir folder;
    const QString name = QString(251, 'q') + ".jpg";  // 255 bytes, the limit of a name
    const std::vector<uint8_t> pixels(size_t(SNAPSHOT_WIDTH) * 3 * 266, 90);
    CJpegWriter writer;
    EXPECT_TRUE(writer.WriteJpeg(folder.filePath(name).toStdString(), SNAPSHOT_WIDTH,
                                 SNAPSHOT_HEIGHT, SNAPSHOT_QUALITY, pixels))
        << writer.ErrorText;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// Both calls go through the same writer, since the text of a failure must not survive into a later
// success.
TEST(JpegWriter, ErrorTextClearedByTheNextCompression) {
    QTemporaryDir folder;
    CJpegWriter writer;
    const std::vector<uint8_t> pixels(size_t(SNAPSHOT_WIDTH) * 3 * 266, 60);
    EXPECT_FALSE(writer.WriteJpeg(folder.filePath("no/such.jpg").toStdString(), SNAPSHOT_WIDTH,
                                  SNAPSHOT_HEIGHT, SNAPSHOT_QUALITY, pixels));
    EXPECT_FALSE(writer.ErrorText.empty());
    EXPECT_TRUE(writer.WriteJpeg(folder.filePath("such.jpg").toStdString(), SNAPSHOT_WIDTH,
                                 SNAPSHOT_HEIGHT, SNAPSHOT_QUALITY, pixels));
    EXPECT_EQ(writer.ErrorText, "");
}

TEST(JpegWriter, BufferTooShortForTheRowsIsRefused) {
    QTemporaryDir folder;
    const QString path = folder.filePath("short.jpg");
    CJpegWriter writer;
    // 265 rows: the top scanline would be read from a 266th row.
    const std::vector<uint8_t> pixels(size_t(SNAPSHOT_WIDTH) * 3 * SNAPSHOT_HEIGHT, 0);
    EXPECT_FALSE(writer.WriteJpeg(path.toStdString(), SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT,
                                  SNAPSHOT_QUALITY, pixels));
    EXPECT_FALSE(writer.ErrorText.empty());
    EXPECT_FALSE(QFile::exists(path));
}

// The number is padded with zeros to six characters, a minus sign included, so -5 becomes
// "-00005". Longer numbers are not cut.
TEST(SnapshotCounter, ProposedNames) {
    const std::pair<int, const char*> cases[] = {
        {1, "qz000001.jpg"},        {7, "qz000007.jpg"},  {41, "qz000041.jpg"},
        {1000000, "qz1000000.jpg"}, {-5, "qz-00005.jpg"}, {0, "qz000000.jpg"},
    };
    for (const auto& [counter, name] : cases) EXPECT_EQ(SnapshotFileName(counter), name);
}

// A missing file reads as 1, but a file without a leading number reads as 0. Leading blanks are
// skipped, text after the digits is ignored, an empty first line hides a number on the second, and
// a number too large for an int stops at its maximum.
TEST(SnapshotCounter, ReadsTheLeadingNumberOfTheFirstLine) {
    struct CCase {
        const char* Content;  // null: no file
        int Counter;
    };
    constexpr CCase cases[] = {
        {nullptr, 1},
        {"41\n", 41},
        {"41", 41},
        {"  12 and more", 12},
        {"abc\n", 0},
        {"", 0},
        {"-3\n", -3},
        {"\n7\n", 0},
        {"99999999999\n", 2147483647},
        {"\x89PNG\r\n\x1a\n", 0},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Content ? c.Content : "no file");
        QTemporaryDir folder;
        CSnapshotCounter counter(folder.path());
        if (c.Content != nullptr) WriteFile(counter.FilePath(), c.Content);
        EXPECT_EQ(counter.ReadCounter(), c.Counter);
    }
}

TEST(SnapshotCounter, WritesTheNumberAndALineFeed) {
    QTemporaryDir folder;
    // Neither level of this folder exists yet, so both have to be made before the number can be
    // stored.
    CSnapshotCounter counter(folder.filePath("data/Quendalworks"));
    // A plain file, so that "stale/sub" below cannot be made as a folder.
    WriteFile(folder.filePath("stale"), "");
    counter.WriteCounter(42);
    EXPECT_EQ(ReadFile(counter.FilePath()), "42\n");
    EXPECT_EQ(counter.ReadCounter(), 42);
    counter.WriteCounter(-4);
    EXPECT_EQ(ReadFile(counter.FilePath()), "-4\n");

    // A folder that cannot be made: nothing is written, and nothing breaks.
    CSnapshotCounter blocked(folder.filePath("stale/sub"));
    blocked.WriteCounter(9);
    EXPECT_FALSE(QFile::exists(blocked.FilePath()));
    EXPECT_EQ(blocked.ReadCounter(), 1);
}

// Runs `body` with files limited to `bytes`, as a disk that takes no more;
// `after` runs once the limit is lifted again.
int WithFilesUpTo(rlim_t bytes, const std::function<void()>& body,
                  const std::function<int()>& after) {
    // The size limit and the signal setting apply to a whole process, so they are changed in a
    // child. With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
    // the process.
    return test::RunInChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. Keeping the hard limit lets the child raise it again
        // afterwards without privileges.
        const rlimit small{bytes, limit.rlim_max};
        // 90 differs from the 0 and 1 the callers use, so a limit that could not be set is not
        // taken for a result.
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 90;
        body();
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return after();
    });
}

TEST(JpegWriter, ADiskThatTakesNoMoreSaysWhyAndLeavesNoFile) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("full.jpg").toStdString();
    const QString said = folder.filePath("said");
    CJpegWriter writer;
    bool written = true;
    // What the child stores in `written` and `writer` does not reach this process. The outcome
    // comes back as the status and the message through the file "said", written once the limit is
    // lifted.
    const int status = WithFilesUpTo(
        2000,
        [&] {
            // Noise barely compresses at this quality, so the picture is sure to exceed 2000
            // bytes.
            std::vector<uint8_t> noisy(size_t(SNAPSHOT_WIDTH) * 3 * 266);
            for (size_t k = 0; k < noisy.size(); ++k) noisy[k] = uint8_t(k * 131 + (k >> 7));
            written =
                writer.WriteJpeg(path, SNAPSHOT_WIDTH, SNAPSHOT_HEIGHT, SNAPSHOT_QUALITY, noisy);
        },
        [&] {
            WriteFile(said, QByteArray::fromStdString(writer.ErrorText));
            return written ? 1 : 0;
        });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ReadFile(said), "Output file write error --- out of disk space? (File too large)");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"said"});
}

// The counter is read as if there were no file. Should the read block, this test hangs rather than
// fails.
TEST(SnapshotCounter, AFifoInItsPlaceIsNotWaitedOn) {
    QTemporaryDir folder;
    CSnapshotCounter counter(folder.path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(counter.FilePath()).constData(), 0600), 0);
    // A plain open would wait here for a writer that never comes.
    EXPECT_EQ(counter.ReadCounter(), 1);
}

// "123456\n" needs 7 bytes and the limit is 3. Writing straight over the old file would leave
// "123" or nothing, so the old content may go only once the new number is completely written.
TEST(SnapshotCounter, ANumberTheDiskRefusesLeavesTheOldOne) {
    QTemporaryDir folder;
    CSnapshotCounter counter(folder.path());
    WriteFile(counter.FilePath(), "7\n");
    ASSERT_EQ(WithFilesUpTo(
                  3, [&] { counter.WriteCounter(123456); }, [] { return 0; }),
              0);
    EXPECT_EQ(ReadFile(counter.FilePath()), "7\n");
}

}  // namespace
}  // namespace tq
