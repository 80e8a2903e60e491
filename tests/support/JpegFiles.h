// Reading back a JPEG file in the tests: its frame parameters, the first
// quantisation table and the decoded picture, through libjpeg itself.
#pragma once

#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace tq::test {

// A default object stands for nothing read yet. Components is the count in the file, not in the
// output: a greyscale JPEG gives 1 although Picture is RGB.
struct CDecodedJpeg {
    int Width = 0;
    int Height = 0;
    int Components = 0;
    bool Progressive = false;
    bool Baseline = false;  // a start-of-frame 0 marker
    std::vector<int> LumaTable;
    QImage Picture;  // RGB888
};

namespace jpegdetail {
// Manager must stay the first member: libjpeg hands back only a pointer to it, and Fail casts that
// pointer to the whole CFailure to reach Recovery.
struct CFailure {
    jpeg_error_mgr Manager;
    std::jmp_buf Recovery;
};
// Replaces libjpeg's own error_exit, which ends the process. It must not return, so it jumps back
// to the setjmp in Decode.
[[noreturn]] inline void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<CFailure*>(info->err)->Recovery, 1);
}
inline bool Decode(std::FILE* file, CDecodedJpeg& out) {
    jpeg_decompress_struct info;
    CFailure failure;
    info.err = jpeg_std_error(&failure.Manager);
    failure.Manager.error_exit = Fail;
    if (setjmp(failure.Recovery) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    out.Progressive = info.progressive_mode != 0;
    // quantval is in natural row order, not zigzag. LumaTable stays empty when slot 0 holds no
    // table.
    if (info.quant_tbl_ptrs[0] != nullptr) {
        for (int k = 0; k < DCTSIZE2; ++k)
            out.LumaTable.push_back(info.quant_tbl_ptrs[0]->quantval[k]);
    }
    // Has to come between the two calls: jpeg_read_header sets a default output colour space, and
    // jpeg_start_decompress fixes the output format and size.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.Width = int(info.output_width);
    out.Height = int(info.output_height);
    out.Components = info.num_components;
    out.Picture = QImage(out.Width, out.Height, QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.Picture.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
}  // namespace jpegdetail

inline std::optional<CDecodedJpeg> ReadJpeg(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    CDecodedJpeg decoded;
    // Baseline: the frame header is start-of-frame 0 (FF C0).
    int previous = 0;
    for (int byte = std::fgetc(file); byte != EOF; byte = std::fgetc(file)) {
        if (previous == 0xFF && byte == 0xC0) decoded.Baseline = true;
        if (previous == 0xFF && byte == 0xDA) break;  // start of scan
        previous = byte;
    }
    // libjpeg reads from the file's current position, so go back to the start after the marker
    // search.
    std::rewind(file);
    const bool ok = jpegdetail::Decode(file, decoded);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return decoded;
}

}  // namespace tq::test
