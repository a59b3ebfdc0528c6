// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "copyformats.h"

#include "catalog/colorcatalog.h"
#include "catalog/colortemplate.h"
#include "rowtable.h"
#include "text/excerpt.h"
#include "viewmodel.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString Key = QStringLiteral("copyFormats");
const QString Entry = QStringLiteral("template");

// A template as the menu and the dialog show it: one line, cut short,
// never markup; "&" is a letter, not the mark of a shortcut.
QString shown(const QString &format)
{
    return QString::fromStdString(text::VisibleExcerpt(format.toStdString(), 40));
}

QString sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

CopyFormats::CopyFormats(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("copyFormats"));
    auto *first = new QAction(QStringLiteral("Copy as the first copy format"), this);
    first->setObjectName(QStringLiteral("copyFirstFormat"));
    first->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    model.window().addAction(first);
    connect(first, &QAction::triggered, this, &CopyFormats::copyFirst);
}

CopyFormats::~CopyFormats() = default;

std::unique_ptr<QSettings> CopyFormats::settings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("org.colourpalette.ColourPalette"));
}

// Whatever the file holds is only ever a text to check: a value of any
// other type, or a template that does not pass, is left out of the menu,
// but kept as it was, so that a save never loses what a later version or
// a hand wrote there.
QStringList CopyFormats::formats() const
{
    load();
    return m_formats;
}

void CopyFormats::load() const
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_formats.clear();
    m_unread.clear();
    const std::unique_ptr<QSettings> kept = settings();
    // The count is the file's word: never more entries looked at than
    // could be kept.
    const int count = std::min(kept->beginReadArray(Key), 2 * MaxFormats);
    for (int i = 0; i < count; ++i) {
        kept->setArrayIndex(i);
        const QVariant value = kept->value(Entry);
        if (value.metaType().id() == QMetaType::QString && m_formats.size() < MaxFormats) {
            const QString format = value.toString();
            try {
                catalog::CheckTemplate(format.toStdString());
                m_formats << format;
                continue;
            } catch (const catalog::TemplateError &) {
            }
        }
        if (value.isValid())
            m_unread << value;
    }
    kept->endArray();
}

bool CopyFormats::save(const QStringList &formats, QString *why)
{
    const std::unique_ptr<QSettings> kept = settings();
    kept->remove(Key);
    kept->beginWriteArray(Key, static_cast<int>(formats.size() + m_unread.size()));
    for (int i = 0; i < formats.size(); ++i) {
        kept->setArrayIndex(i);
        kept->setValue(Entry, formats[i]);
    }
    for (int i = 0; i < m_unread.size(); ++i) {
        kept->setArrayIndex(static_cast<int>(formats.size()) + i);
        kept->setValue(Entry, m_unread[i]);
    }
    kept->endArray();
    kept->sync();
    if (kept->status() != QSettings::NoError || !kept->isWritable()) {
        if (why)
            *why =
                QStringLiteral("The copy formats could not be saved in %1; they stay as they were")
                    .arg(QString::fromStdString(
                        text::VisibleExcerpt(kept->fileName().toStdString(), 200)));
        return false;
    }
    m_formats = formats;
    emit formatsChanged();
    return true;
}

bool CopyFormats::add(const QString &format, QString *why)
{
    load();
    try {
        catalog::CheckTemplate(format.toStdString());
    } catch (const catalog::TemplateError &error) {
        if (why)
            *why = sentence(QString::fromStdString(error.what()));
        return false;
    }
    if (m_formats.size() >= MaxFormats) {
        if (why)
            *why = QStringLiteral("There are %1 copy formats already").arg(MaxFormats);
        return false;
    }
    return save(m_formats + QStringList{format}, why);
}

bool CopyFormats::remove(int index, QString *why)
{
    load();
    if (index < 0 || index >= m_formats.size())
        return false;
    QStringList formats = m_formats;
    formats.removeAt(index);
    return save(formats, why);
}

QString CopyFormats::preview(const QString &format) const
{
    const int entry = m_model.entryInView();
    try {
        if (!entry) {
            catalog::CheckTemplate(format.toStdString());
            return {};
        }
        return QString::fromStdString(
            catalog::ExpandTemplate(format.toStdString(), m_model.colors(), entry));
    } catch (const catalog::TemplateError &error) {
        return sentence(QString::fromStdString(error.what()));
    }
}

bool CopyFormats::copyAs(const QString &format, QString *why)
{
    const int entry = m_model.currentEntry();
    if (!entry)
        return false;
    try {
        // Expanded whole before anything is copied.
        const std::string text =
            catalog::ExpandTemplate(format.toStdString(), m_model.colors(), entry);
        m_model.copyText(QString::fromStdString(text));
        return true;
    } catch (const catalog::TemplateError &error) {
        if (why)
            *why = sentence(QString::fromStdString(error.what()));
        return false;
    }
}

void CopyFormats::copyFirst()
{
    load();
    if (m_formats.isEmpty())
        openDialog();
    else
        copyAs(m_formats.first());
}

void CopyFormats::addMenuTo(QMenu &menu)
{
    load();
    for (int i = 0; i < m_formats.size(); ++i) {
        const QString format = m_formats[i];
        QString text = QStringLiteral("Copy as ") + shown(format);
        QAction *action = menu.addAction(text.replace(u'&', QStringLiteral("&&")));
        if (i == 0) {
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
            action->setShortcutVisibleInContextMenu(true);
        }
        connect(action, &QAction::triggered, this, [this, format] { copyAs(format); });
    }
    QAction *edit = menu.addAction(QStringLiteral("Copy formats..."));
    connect(edit, &QAction::triggered, this, &CopyFormats::openDialog);
}

void CopyFormats::openDialog()
{
    load();
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    auto *dialog = new QDialog(&m_model.window());
    m_dialog = dialog;
    dialog->setObjectName(QStringLiteral("copyFormatsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Copy formats"));
    auto *layout = new QVBoxLayout(dialog);
    auto *list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("formatList"));
    list->setAccessibleName(QStringLiteral("Copy formats"));
    layout->addWidget(list);
    auto *field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("formatField"));
    field->setAccessibleName(QStringLiteral("Template"));
    field->setPlaceholderText(QStringLiteral("QColor(%r, %g, %b)"));
    field->setMaxLength(static_cast<int>(catalog::MaxTemplateLength));
    layout->addWidget(field);
    auto *fields =
        new QLabel(QStringLiteral("Fields: ") + QString::fromUtf8(catalog::TemplateFields) +
                       QStringLiteral(", %% for a percent sign"),
                   dialog);
    fields->setTextFormat(Qt::PlainText);
    fields->setWordWrap(true);
    layout->addWidget(fields);
    auto *preview = new QLabel(dialog);
    preview->setObjectName(QStringLiteral("formatPreview"));
    preview->setAccessibleName(QStringLiteral("Preview"));
    preview->setTextFormat(Qt::PlainText);
    preview->setWordWrap(true);
    preview->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(preview);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QPushButton *addButton =
        buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::ActionRole);
    addButton->setObjectName(QStringLiteral("addFormat"));
    QPushButton *removeButton =
        buttons->addButton(QStringLiteral("Remove"), QDialogButtonBox::ActionRole);
    removeButton->setObjectName(QStringLiteral("removeFormat"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);

    const auto refill = [this, list, removeButton] {
        list->clear();
        for (const QString &format : std::as_const(m_formats))
            list->addItem(shown(format));
        removeButton->setEnabled(!m_formats.isEmpty());
    };
    const auto update = [this, field, preview, addButton] {
        const QString text = field->text();
        bool passes = !text.isEmpty();
        try {
            catalog::CheckTemplate(text.toStdString());
        } catch (const catalog::TemplateError &) {
            passes = false;
        }
        preview->setText(text.isEmpty() ? QString() : this->preview(text));
        addButton->setEnabled(passes);
    };
    refill();
    update();
    connect(this, &CopyFormats::formatsChanged, list, refill);
    connect(field, &QLineEdit::textChanged, preview, update);
    // Live: the preview follows the current row.
    connect(&m_model, &ViewModel::currentEntryChanged, preview, update);
    const auto tell = [dialog](const QString &why) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Copy formats"), why, QMessageBox::Ok,
                        dialog);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    connect(addButton, &QPushButton::clicked, dialog, [this, field, tell] {
        QString why;
        if (add(field->text(), &why))
            field->clear();
        else
            tell(why);
    });
    connect(field, &QLineEdit::returnPressed, addButton, &QPushButton::click);
    connect(removeButton, &QPushButton::clicked, dialog, [this, list, tell] {
        QString why;
        if (list->currentRow() >= 0 && !remove(list->currentRow(), &why) && !why.isEmpty())
            tell(why);
    });
    dialog->show();
}
