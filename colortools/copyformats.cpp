// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "copyformats.h"

#include "catalog/colorcatalog.h"
#include "catalog/colortemplate.h"
#include "palettefile/settingsfile.h"
#include "rowtable.h"
#include "text/excerpt.h"
#include "viewmodel.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

namespace {

// Keeps the user's copy templates in the settings file and offers them in the row menu, by a
// shortcut and in a dialog. Reading goes through load, which fills m_formats once and notes a
// stamp of the file; refresh loads again when the stamp has changed. Every change goes through
// save, which locks the file, reads it afresh, applies that one change and writes the whole list
// back, so that other windows' saves survive. The signal formatsChanged then refills an open
// dialog. Copying expands a template for the current entry and hands the text to the model.
const QString Key = QStringLiteral("copyFormats");
const QString Entry = QStringLiteral("template");
const QString Name = QStringLiteral("name");

// A text as the menu and the dialog show it: one line, cut short, never
// markup; "&" is a letter, not the mark of a shortcut.
QString shown(const QString &text, std::size_t length = 40)
{
    return QString::fromStdString(text::VisibleExcerpt(text.toStdString(), length));
}

// Lets a template error's reason stand as a sentence of its own. The empty text is left alone, as
// it has no first letter to change.
QString sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// One entry of the file as it was read, kept whole for the next save:
// what this version can use, and what it cannot, as it stood.
struct Stored
{
    // Invalid where the file has no such key, which is not the same as an empty text.
    QVariant text, name;
    // The bytes of a line that is not UTF-8, written back as they were.
    QByteArray rawText, rawName;
    // Set only for an entry that can be offered. Once set, it alone is what writeStored saves, and
    // the four values above no longer count.
    std::optional<CopyFormat> usable;
};

// Spells out the key QSettings uses inside an array, where entries count from 1: index 0 gives
// "copyFormats/1/template". The raw reads and writes need it in full, as they are given no array
// index.
QString entryKey(int index, const QString &field)
{
    return Key + u'/' + QString::number(index + 1) + u'/' + field;
}

// The reason is written only on failure, and only where the caller asked for one.
bool passes(const QString &format, QString *why)
{
    try {
        catalog::CheckTemplate(format.toStdString());
    } catch (const catalog::TemplateError &error) {
        if (why)
            *why = sentence(QString::fromStdString(error.reason()));
        return false;
    }
    return true;
}

// Whatever the file holds is only ever a text to check: a value of any
// other type, a line that is not UTF-8, or a template that does not
// pass, is left out of the menu, but kept as it was, so that a save
// never loses what a later version or a hand wrote there.
QList<Stored> readStored(SettingsFile &file)
{
    QList<Stored> stored;
    QSettings &kept = file.values();
    // The count is the file's word: never more entries looked at than
    // could be kept.
    const int count = std::min(kept.beginReadArray(Key), 2 * CopyFormats::MaxFormats);
    // Counts what the menu will offer. Entries beyond MaxFormats are still stored, but not marked
    // usable.
    int usable = 0;
    for (int i = 0; i < count; ++i) {
        kept.setArrayIndex(i);
        Stored entry{kept.value(Entry), kept.value(Name), file.rawValue(entryKey(i, Entry)),
                     file.rawValue(entryKey(i, Name)), std::nullopt};
        // A number with nothing under it is a gap and is skipped, so a save closes it: entries 1
        // and 3 come back as 1 and 2.
        if (!entry.text.isValid() && !entry.name.isValid() && entry.rawText.isEmpty() &&
            entry.rawName.isEmpty())
            continue;
        const auto isText = [](const QVariant &v) {
            return v.metaType().id() == QMetaType::QString;
        };
        const CopyFormat format{entry.name.toString(), entry.text.toString()};
        // A missing name is fine, a name of another type is not. The template is checked last, so
        // none is parsed for an entry that is already ruled out.
        if (entry.rawText.isEmpty() && entry.rawName.isEmpty() && isText(entry.text) &&
            (!entry.name.isValid() || isText(entry.name)) && usable < CopyFormats::MaxFormats &&
            passes(format.text, nullptr)) {
            entry.usable = format;
            ++usable;
        }
        stored << entry;
    }
    kept.endArray();
    return stored;
}

// Those this version uses first, in their order, then the others.
void writeStored(SettingsFile &file, const QList<Stored> &stored)
{
    QSettings &kept = file.values();
    // The old array goes first. Writing two entries over three would otherwise leave the keys of
    // the third in the file.
    kept.remove(Key);
    // An entry's number can change here: an unusable entry 1 followed by a usable entry 2 is
    // written as 2 and 1. The raw keys below are therefore built from the new index.
    QList<Stored> ordered;
    for (const Stored &entry : stored)
        if (entry.usable)
            ordered << entry;
    for (const Stored &entry : stored)
        if (!entry.usable)
            ordered << entry;
    kept.beginWriteArray(Key, static_cast<int>(ordered.size()));
    for (int i = 0; i < ordered.size(); ++i) {
        kept.setArrayIndex(i);
        const Stored &entry = ordered[i];
        if (entry.usable) {
            kept.setValue(Entry, entry.usable->text);
            // An empty name is left out; readStored takes a missing name as none.
            if (!entry.usable->name.isEmpty())
                kept.setValue(Name, entry.usable->name);
            continue;
        }
        // Raw bytes go before the decoded value, since decoding a line that is not UTF-8 cannot be
        // undone. An entry with neither gets no key.
        if (!entry.rawText.isEmpty())
            file.setRawValue(entryKey(i, Entry), entry.rawText);
        else if (entry.text.isValid())
            kept.setValue(Entry, entry.text);
        if (!entry.rawName.isEmpty())
            file.setRawValue(entryKey(i, Name), entry.rawName);
        else if (entry.name.isValid())
            kept.setValue(Name, entry.name);
    }
    kept.endArray();
}

// What tells a changed file from the one read: asked of the file system
// alone, so it costs no read and waits for no pipe.
QByteArray stampOf(const QString &path)
{
    struct stat info;
    // A file that cannot be looked at has the error number as its stamp. A missing file thus keeps
    // one stamp until it appears, and no stamp of a real file equals it, as those hold seven
    // numbers with blanks.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QByteArray::number(errno);
    QByteArray stamp;
    // The inode shows a file replaced by another, and the change time an edit that kept the size
    // and put the modification time back. The blank after each number keeps 1, 23 apart from 12,
    // 3.
    for (const long long part :
         {static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
          static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          static_cast<long long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_ctim.tv_sec),
          static_cast<long long>(info.st_ctim.tv_nsec)})
        stamp += QByteArray::number(part) + ' ';
    return stamp;
}

// Keeps the stored order, so an index into the result counts usable entries only and is not the
// entry's number in the file.
QList<CopyFormat> usableOf(const QList<Stored> &stored)
{
    QList<CopyFormat> formats;
    for (const Stored &entry : stored)
        if (entry.usable)
            formats << *entry.usable;
    return formats;
}

} // namespace

QString CopyFormat::shownName() const
{
    return shown(name.isEmpty() ? text : name);
}

// One change to the list, told by content and not by index, because another window may have moved
// the entries since this one read them. Add uses only after, Remove only before, Edit both.
struct CopyFormats::Change
{
    enum Kind
    {
        Add,
        Edit,
        Remove
    } kind;
    CopyFormat before, after;
};

CopyFormats::CopyFormats(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("copyFormats"));
    auto *first = new QAction(QStringLiteral("Copy as the first copy format"), this);
    first->setObjectName(QStringLiteral("copyFirstFormat"));
    first->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    // On the window, so that the shortcut works without the row menu having been opened.
    model.window().addAction(first);
    connect(first, &QAction::triggered, this, &CopyFormats::copyFirst);
}

CopyFormats::~CopyFormats() = default;

QString CopyFormats::settingsPath()
{
    return SettingsFile::userSettingsPath();
}

// Loads on first use only; a file changed since then is noticed by refresh, not here.
QStringList CopyFormats::formats() const
{
    load();
    QStringList texts;
    for (const CopyFormat &format : std::as_const(m_formats))
        texts << format.text;
    return texts;
}

QList<CopyFormat> CopyFormats::namedFormats() const
{
    load();
    return m_formats;
}

void CopyFormats::load() const
{
    if (m_loaded)
        return;
    // Set before the read, so that a file that cannot be read is not tried again at every call.
    // The list then stays empty until refresh sees another stamp.
    m_loaded = true;
    m_formats.clear();
    // Taken before the read: a change that falls between the two leaves an old stamp behind, and
    // the next refresh reads again. Taken afterwards, it would hide that change.
    m_stamp = stampOf(settingsPath());
    SettingsFile file(settingsPath());
    QString why;
    if (!file.read(&why)) {
        // Said once, however many windows or menus ask.
        static bool said = false;
        if (!said) {
            said = true;
            const std::string line = text::VisibleExcerpt(
                QStringLiteral("colorpalette: the settings file %1 is not read: %2; there are no "
                               "copy formats, and none will be saved there")
                    .arg(file.path(), why)
                    .toStdString(),
                1000);
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        return;
    }
    m_formats = usableOf(readStored(file));
}

void CopyFormats::refresh()
{
    if (m_loaded && stampOf(settingsPath()) == m_stamp)
        return;
    const QList<CopyFormat> was = m_formats;
    // The first load is no change to anyone, so it sends no signal. Neither does a file that was
    // rewritten with the same formats, as the lists are compared.
    const bool known = m_loaded;
    m_loaded = false;
    load();
    if (known && m_formats != was)
        emit formatsChanged();
}

// Applies one change to what the file holds now, not to m_formats. m_formats, the stamp and the
// signal come only after a successful write, so after a failure the list in memory is still the
// old one.
bool CopyFormats::save(const Change &change, QString *why)
{
    SettingsFile file(settingsPath());
    QString reason;
    // Takes reason by reference, so it reports whatever the failing step below has put there.
    const auto refused = [&] {
        if (why)
            *why = QStringLiteral("The copy formats could not be saved in %1: %2; they stay as "
                                  "they were")
                       .arg(shown(file.path(), 200), reason);
        return false;
    };
    // Locked before it is read: a list read first could be out of date by the time the lock is
    // held, and writing it would undo another window's save.
    if (!file.lock(&reason) || !file.read(&reason))
        return refused();
    // What is stored now, with another window's saves since this one read.
    QList<Stored> stored = readStored(file);
    const auto found = std::find_if(stored.begin(), stored.end(), [&](const Stored &entry) {
        return entry.usable && *entry.usable == change.before;
    });
    const auto usableCount = std::count_if(stored.cbegin(), stored.cend(),
                                           [](const Stored &entry) { return bool(entry.usable); });
    // Used by Add, and by Edit for an entry that is gone. A format already stored counts as
    // success and is not stored twice, and this is asked before the limit, so it holds for a full
    // list too.
    const auto append = [&] {
        const bool there = std::any_of(stored.cbegin(), stored.cend(), [&](const Stored &entry) {
            return entry.usable && *entry.usable == change.after;
        });
        if (there)
            return true;
        // Counted in the file just read, where other windows may have added formats that m_formats
        // does not show.
        if (usableCount >= MaxFormats) {
            if (why)
                *why = QStringLiteral("There are %1 copy formats already").arg(MaxFormats);
            return false;
        }
        // The raw bytes stay empty: the entry is new and has no earlier line to keep.
        stored << Stored{change.after.text, {}, {}, {}, change.after};
        return true;
    };
    switch (change.kind) {
    case Change::Add:
        if (!append())
            return false;
        break;
    case Change::Edit:
        // Edited here, removed by another: this window's edit is kept.
        if (found != stored.end())
            found->usable = change.after;
        else if (!append())
            return false;
        break;
    case Change::Remove:
        // An entry another window has already removed is no error, since the result is what was
        // asked for.
        if (found != stored.end())
            stored.erase(found);
        break;
    }
    writeStored(file, stored);
    if (!file.write(&reason))
        return refused();
    // Usable entries are written first and in this same order, so these indexes match what the
    // next load gives.
    m_formats = usableOf(stored);
    // Renewed after the own write, or the next refresh would take it for someone else's change and
    // read the file again.
    m_stamp = stampOf(settingsPath());
    emit formatsChanged();
    return true;
}

// A stored name is shown as it is, cut short; a new one is a line of
// text of a sane length.
bool CopyFormats::checked(const CopyFormat &format, QString *why) const
{
    if (!passes(format.text, why))
        return false;
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Checked here as well as in the dialog's field, because add and edit can be called with names
    // that were never typed there.
    if (format.name.size() > MaxNameLength)
        return refuse(QStringLiteral("The name is longer than %1 characters").arg(MaxNameLength));
    for (const QChar c : format.name)
        if (c.category() == QChar::Other_Control)
            return refuse(QStringLiteral("The name holds a control character"));
    return true;
}

bool CopyFormats::add(const QString &format, QString *why)
{
    return add(CopyFormat{{}, format}, why);
}

bool CopyFormats::add(const CopyFormat &format, QString *why)
{
    load();
    if (!checked(format, why))
        return false;
    // Refuses a full list without touching the file; save counts again under the lock.
    if (m_formats.size() >= MaxFormats) {
        if (why)
            *why = QStringLiteral("There are %1 copy formats already").arg(MaxFormats);
        return false;
    }
    return save({Change::Add, {}, format}, why);
}

bool CopyFormats::edit(int index, const CopyFormat &format, QString *why)
{
    load();
    // An index out of range fails without a reason, which is why callers show a message only when
    // there is text for it.
    if (index < 0 || index >= m_formats.size() || !checked(format, why))
        return false;
    // The old format is copied into the change, as save replaces m_formats before it returns.
    return save({Change::Edit, m_formats[index], format}, why);
}

bool CopyFormats::remove(int index, QString *why)
{
    load();
    if (index < 0 || index >= m_formats.size())
        return false;
    return save({Change::Remove, m_formats[index], {}}, why);
}

// Gives the expanded text or, for a template that does not pass, the reason in its place, so the
// caller can show the result either way.
QString CopyFormats::preview(const QString &format) const
{
    const int entry = m_model.entryInView();
    try {
        // With no entry to expand for, the template is still checked: a faulty one shows its
        // reason, a good one an empty preview.
        if (!entry) {
            catalog::CheckTemplate(format.toStdString());
            return {};
        }
        return QString::fromStdString(
            catalog::ExpandTemplate(format.toStdString(), m_model.colors(), entry));
    } catch (const catalog::TemplateError &error) {
        return sentence(QString::fromStdString(error.reason()));
    }
}

// With no current entry it returns false and leaves the reason empty, so the callers here stay
// silent.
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
            *why = sentence(QString::fromStdString(error.reason()));
        return false;
    }
}

void CopyFormats::tell(const QString &why, QWidget *over)
{
    // Not waited for: the event loop goes on while it is shown.
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Copy formats"), why,
                                QMessageBox::Ok, over);
    box->setObjectName(QStringLiteral("copyFormatsMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The reason may quote the template, and a template may hold markup; left to guess, the box
    // could render it.
    box->setTextFormat(Qt::PlainText);
    box->open();
}

void CopyFormats::copyFirst()
{
    // What counts as first is decided by the file as it is now, with another window's changes.
    refresh();
    // With nothing to copy as, the shortcut leads to the place where a format can be added.
    if (m_formats.isEmpty()) {
        openDialog();
        return;
    }
    QString why;
    if (!copyAs(m_formats.first().text, &why) && !why.isEmpty())
        tell(why, &m_model.window());
}

void CopyFormats::addMenuTo(QMenu &menu)
{
    refresh();
    for (int i = 0; i < m_formats.size(); ++i) {
        // The action keeps the text itself, not its index: the list may change while the menu is
        // open, and the format copied must be the one shown.
        const QString format = m_formats[i].text;
        QString text = QStringLiteral("Copy as ") + m_formats[i].shownName();
        // Qt shows "&&" as a single "&"; a lone one would be dropped and underline the next
        // letter.
        QAction *action = menu.addAction(text.replace(u'&', QStringLiteral("&&")));
        if (i == 0) {
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
            action->setShortcutVisibleInContextMenu(true);
        }
        connect(action, &QAction::triggered, this, [this, format] {
            QString why;
            if (!copyAs(format, &why) && !why.isEmpty())
                tell(why, &m_model.window());
        });
    }
    QAction *edit = menu.addAction(QStringLiteral("Copy formats..."));
    connect(edit, &QAction::triggered, this, &CopyFormats::openDialog);
}

namespace {

// The formats dialog's controls, made and laid out; what they do is wired
// by the caller.
struct FormatsDialog
{
    // None of these is owned here: the controls belong to the dialog, which deletes itself on
    // closing.
    QDialog *dialog;
    QListWidget *list;
    // The order of the members matters. The return in makeFormatsDialog and the names bound in
    // openDialog go by position, and two of the same type that changed places would still compile.
    QLineEdit *name, *field;
    QLabel *preview;
    QPushButton *addButton, *replaceButton, *removeButton;
    QMenu *readyMenu;
};

FormatsDialog makeFormatsDialog(QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("copyFormatsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Copy formats"));
    auto *layout = new QVBoxLayout(dialog);
    auto *list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("formatList"));
    list->setAccessibleName(QStringLiteral("Copy formats"));
    layout->addWidget(list);
    auto *form = new QFormLayout;
    auto *name = new QLineEdit(dialog);
    name->setObjectName(QStringLiteral("formatName"));
    name->setAccessibleName(QStringLiteral("Name"));
    name->setPlaceholderText(QStringLiteral("Qt QColor"));
    name->setMaxLength(CopyFormats::MaxNameLength);
    auto *field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("formatField"));
    field->setAccessibleName(QStringLiteral("Template"));
    field->setPlaceholderText(QStringLiteral("QColor(%r, %g, %b)"));
    field->setMaxLength(static_cast<int>(catalog::MaxTemplateLength));
    form->addRow(QStringLiteral("&Template:"), field);
    form->addRow(QStringLiteral("&Name:"), name);
    // Tab order follows creation by default, and the name field was made before the template field
    // that stands above it.
    QWidget::setTabOrder(list, field);
    QWidget::setTabOrder(field, name);
    layout->addLayout(form);
    auto *fields = new QLabel(
        QStringLiteral("Fields: ") + QString::fromStdString(catalog::TemplateFieldList()), dialog);
    fields->setObjectName(QStringLiteral("formatFields"));
    fields->setTextFormat(Qt::PlainText);
    fields->setWordWrap(true);
    layout->addWidget(fields);
    auto *preview = new QLabel(dialog);
    preview->setObjectName(QStringLiteral("formatPreview"));
    preview->setAccessibleName(QStringLiteral("Preview"));
    preview->setTextFormat(Qt::PlainText);
    preview->setWordWrap(true);
    // Lets the expanded text be selected and copied straight from the preview.
    preview->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(preview);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QPushButton *addButton =
        buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::ActionRole);
    addButton->setObjectName(QStringLiteral("addFormat"));
    QPushButton *replaceButton =
        buttons->addButton(QStringLiteral("Replace"), QDialogButtonBox::ActionRole);
    replaceButton->setObjectName(QStringLiteral("replaceFormat"));
    QPushButton *removeButton =
        buttons->addButton(QStringLiteral("Remove"), QDialogButtonBox::ActionRole);
    removeButton->setObjectName(QStringLiteral("removeFormat"));
    QPushButton *readyButton =
        buttons->addButton(QStringLiteral("Ready-made"), QDialogButtonBox::ActionRole);
    readyButton->setObjectName(QStringLiteral("readyMadeFormats"));
    auto *readyMenu = new QMenu(readyButton);
    readyMenu->setObjectName(QStringLiteral("readyMadeMenu"));
    readyButton->setMenu(readyMenu);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    return {dialog, list, name, field, preview, addButton, replaceButton, removeButton, readyMenu};
}

} // namespace

void CopyFormats::openDialog()
{
    refresh();
    // One dialog at a time; a second request brings the open one forward with whatever has been
    // typed in it.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    const auto [dialog, list, name, field, preview, addButton, replaceButton, removeButton,
                readyMenu] = makeFormatsDialog(&m_model.window());
    m_dialog = dialog;
    // Fills the list again after each change and keeps the selected row where it can.
    const auto refill = [this, list, replaceButton, removeButton] {
        const int was = list->currentRow();
        list->clear();
        for (const CopyFormat &format : std::as_const(m_formats))
            list->addItem(format.name.isEmpty()
                              ? shown(format.text)
                              : format.shownName() + QStringLiteral(": ") + shown(format.text));
        // After removing the last of three, row 2 becomes min(2, 1) = 1, the new last one. An
        // empty list gives -1, which selects nothing.
        list->setCurrentRow(std::min(was, static_cast<int>(list->count()) - 1));
        // Set here too, because the first refill runs before the handler of currentRowChanged is
        // connected.
        replaceButton->setEnabled(list->currentRow() >= 0);
        removeButton->setEnabled(list->currentRow() >= 0);
    };
    const auto update = [this, field, preview, addButton] {
        const QString text = field->text();
        // An empty field never enables Add, whatever the check says of an empty template.
        bool passes = !text.isEmpty();
        try {
            catalog::CheckTemplate(text.toStdString());
        } catch (const catalog::TemplateError &) {
            passes = false;
        }
        // Written with this-> because the label of the same name hides the method.
        preview->setText(text.isEmpty() ? QString() : this->preview(text));
        addButton->setEnabled(passes);
    };
    refill();
    update();
    // The list is the context object, so the connection ends when the dialog deletes it. Without
    // that the lambda would later use a dead widget, since this object outlives the dialog.
    connect(this, &CopyFormats::formatsChanged, list, refill);
    connect(field, &QLineEdit::textChanged, preview, update);
    // Live: the preview follows the current row.
    connect(&m_model, &ViewModel::currentEntryChanged, preview, update);
    // The chosen format into the fields, to be edited and put back.
    connect(list, &QListWidget::currentRowChanged, dialog,
            [this, name, field, replaceButton, removeButton](int row) {
                replaceButton->setEnabled(row >= 0);
                removeButton->setEnabled(row >= 0);
                if (row < 0 || row >= m_formats.size())
                    return;
                name->setText(m_formats[row].name);
                field->setText(m_formats[row].text);
            });
    // Blanks around the name are dropped, but those of the template stay, being part of the text
    // that is copied.
    const auto typed = [name, field] { return CopyFormat{name->text().trimmed(), field->text()}; };
    connect(addButton, &QPushButton::clicked, dialog, [this, dialog, name, field, typed] {
        QString why;
        if (add(typed(), &why)) {
            // Cleared only after add has returned: its signal refills the list, and selecting the
            // row again may have put that row's format into the fields.
            field->clear();
            name->clear();
        } else {
            tell(why, dialog);
        }
    });
    // Goes through the button, so Enter does nothing while Add is disabled for a template that
    // does not pass.
    connect(field, &QLineEdit::returnPressed, addButton, &QPushButton::click);
    connect(replaceButton, &QPushButton::clicked, dialog, [this, dialog, list, typed] {
        QString why;
        if (list->currentRow() >= 0 && !edit(list->currentRow(), typed(), &why) && !why.isEmpty())
            tell(why, dialog);
    });
    connect(removeButton, &QPushButton::clicked, dialog, [this, dialog, list] {
        QString why;
        if (list->currentRow() >= 0 && !remove(list->currentRow(), &why) && !why.isEmpty())
            tell(why, dialog);
    });
    for (const catalog::ReadyMadeTemplate &ready : catalog::ReadyMadeTemplates()) {
        const CopyFormat format{QString::fromUtf8(ready.name.data(), ready.name.size()),
                                QString::fromUtf8(ready.text.data(), ready.text.size())};
        QAction *action = readyMenu->addAction(format.name + QStringLiteral(": ") + format.text);
        // A ready-made format is stored at once, by way of the same checks and limit as a typed
        // one; the fields are not touched.
        connect(action, &QAction::triggered, dialog, [this, dialog, format] {
            QString why;
            if (!add(format, &why) && !why.isEmpty())
                tell(why, dialog);
        });
    }
    // Shown without waiting, so the rows behind it stay usable and the preview can follow the
    // current one.
    dialog->show();
    field->setFocus(Qt::OtherFocusReason);
}
