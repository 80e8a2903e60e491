/*
 * Passes each text on with the shared font and current background, leaving the other box settings
 * at their defaults, and formats the log size line.
 */
#include "display/OverlayWriter.h"

namespace tq {

void COverlayWriter::Write(const CScreenRect& box, EAlign align, const QString& text, QColor ink) {
    CTextBox textBox;
    textBox.Box = box;
    textBox.Align = align;
    DrawBoxedText(Painter, textBox, text, Font, ink, Background);
}

QString LogSizeText(uint32_t logFileBytes) {
    return QString::asprintf("Logging : File Size = %u bytes", logFileBytes);
}

}  // namespace tq
