#include "ui/jpeg_image.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace aimwright {

namespace {

// The largest picture we agree to decode; the logos are a few hundred pixels wide.
constexpr JDIMENSION kMaxSide = 4096;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

// libjpeg's default error handler ends the process; ours jumps back to the decoder instead.
[[noreturn]] void OnFatalError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->escape, 1);
}

void OnMessage(j_common_ptr) {} // warnings are not printed

// The whole decode. Nothing local to this function changes between setjmp and a jump back, so
// the jump leaves no object half-updated; the picture goes to the caller's `image`.
bool Decode(jpeg_decompress_struct &info, ErrorManager &errors, QByteArrayView bytes,
            QImage &image) {
  if (setjmp(errors.escape))
    return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 ||
      info.image_height == 0 || info.image_width > kMaxSide || info.image_height > kMaxSide)
    return false;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3)
    return false;
  image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
  if (image.isNull())
    return false;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.scanLine(int(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  // A file cut short decodes with grey rows and a warning; we refuse it rather than show it.
  return errors.base.num_warnings == 0;
}

} // namespace

QImage DecodeJpeg(QByteArrayView bytes) {
  if (bytes.isEmpty())
    return {};
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnFatalError;
  errors.base.output_message = OnMessage;
  QImage image;
  const bool ok = Decode(info, errors, bytes, image);
  jpeg_destroy_decompress(&info);
  return ok ? image : QImage();
}

QImage LoadJpeg(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return DecodeJpeg(file.readAll());
}

} // namespace aimwright
