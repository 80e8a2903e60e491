/*
 * Builds the About dialog by walking its template: a default-button control becomes a push button
 * that accepts the dialog, and any other control becomes a text label.
 */
#include "shell/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "resources/DialogTemplates.h"

namespace tq {

CAboutDialog::CAboutDialog(QWidget* owner) : CDialogFrame(AboutDialogTemplate(), owner) {
    for (const CDialogControl& control : AboutDialogTemplate().Controls) {
        const QRect place = DialogRect(control.X, control.Y, control.Width, control.Height);
        const QString text = QString::fromUtf8(control.Text);
        if (control.Kind == EDialogControl::DefaultButton) {
            // The dialog is the parent and deletes these widgets with itself, so no pointer is
            // kept.
            auto* button = new QPushButton(text, this);
            button->setGeometry(place);
            button->setDefault(true);
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            continue;
        }
        auto* label = new QLabel(text, this);
        label->setGeometry(place);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

}  // namespace tq
