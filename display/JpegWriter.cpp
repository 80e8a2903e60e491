#include "display/JpegWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
// The message codes, to tell a failed write from other errors.
#include <jerror.h>

namespace tq {

namespace {

// The library's error manager with the recovery point and the text its
// messages go to. The manager comes first: the library holds a pointer to
// it, and the hooks turn that pointer back into the whole.
struct CErrorHooks {
    jpeg_error_mgr Manager;
    std::jmp_buf Recovery;
    std::string* Text;
};

CErrorHooks& HooksOf(j_common_ptr info) { return *reinterpret_cast<CErrorHooks*>(info->err); }

void StoreMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    *HooksOf(info).Text = text;
}

[[noreturn]] void RecoverFromError(j_common_ptr info) {
    // A write that failed left its reason in errno; the message says only that it failed.
    const int reason = errno;
    (*info->err->output_message)(info);
    if (info->err->msg_code == JERR_FILE_WRITE && reason != 0) {
        *HooksOf(info).Text += std::string(" (") + std::strerror(reason) + ")";
    }
    std::longjmp(HooksOf(info).Recovery, 1);
}

void ResetErrors(j_common_ptr info) {
    info->err->num_warnings = 0;
    info->err->msg_code = 0;
    HooksOf(info).Text->clear();
}

// Only plain data lives in this frame: a fatal library error jumps back
// into it past the library's own frames.
bool Compress(std::FILE* file, int width, int height, int quality, const uint8_t* pixels,
              std::string& text) {
    jpeg_compress_struct info;
    CErrorHooks hooks;
    info.err = jpeg_std_error(&hooks.Manager);
    hooks.Manager.error_exit = RecoverFromError;
    hooks.Manager.output_message = StoreMessage;
    hooks.Manager.reset_error_mgr = ResetErrors;
    hooks.Text = &text;
    if (setjmp(hooks.Recovery) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(width) * 3;
    while (info.next_scanline < info.image_height) {
        const size_t storedRow = size_t(height) - info.next_scanline;
        JSAMPROW row = const_cast<JSAMPROW>(pixels + storedRow * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// The text for the path, then the system's reason.
std::string QuotedPathText(const char* format, const std::string& path, int reason) {
    const int length = std::snprintf(nullptr, 0, format, path.c_str());
    std::string text(size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, path.c_str());
    if (reason != 0) text += std::string(" (") + std::strerror(reason) + ")";
    return text;
}

// A new hidden file in the folder of `path`, created with the permissions a
// plain create would give it (its name does not grow with the chosen one);
// -1 when the folder takes no new file.
int CreateBeside(const std::string& path, std::string& created) {
    static std::atomic<unsigned> serial{0};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = folder + ".snapshot-" + std::to_string(::getpid()) + "-" +
                  std::to_string(serial++) + ".part";
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool CJpegWriter::WriteJpeg(const std::string& path, int width, int height, int quality,
                            std::span<const uint8_t> pixels) {
    constexpr const char* OPEN_FAILED = "Can't open file\"%s\"";
    if (width <= 0 || height <= 0 || pixels.size() < (size_t(height) + 1) * size_t(width) * 3) {
        ErrorText = "The picture is smaller than the snapshot";
        return false;
    }
    std::string partial;
    const int fd = CreateBeside(path, partial);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        const int reason = errno;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(partial.c_str());
        }
        ErrorText = QuotedPathText(OPEN_FAILED, path, reason);
        return false;
    }
    errno = 0;
    const bool compressed = Compress(file, width, height, quality, pixels.data(), ErrorText);
    const bool closed = std::fclose(file) == 0;
    if (compressed && !closed) ErrorText = QuotedPathText("Can't write file\"%s\"", path, errno);
    if (compressed && closed && ::rename(partial.c_str(), path.c_str()) == 0) return true;
    if (compressed && closed) ErrorText = QuotedPathText(OPEN_FAILED, path, errno);
    ::unlink(partial.c_str());
    return false;
}

}  // namespace tq
