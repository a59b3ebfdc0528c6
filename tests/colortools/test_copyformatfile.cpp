// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The copy formats' settings file from outside, with real windows in
// their own processes: two that save in turn keep each other's formats;
// a file that is a pipe, a device, a folder or too large holds no window
// and is never replaced; a lock another holds is waited for a bounded
// time, one whose holder is gone is taken over; a line that is not UTF-8
// is left out of the menu and kept as it was.
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// One window of the helper, its settings in config.
class Window
{
public:
    explicit Window(const QString &config)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(COPYFORMATS_HELPER_PATH), {});
    }
    ~Window() { finish(); }

    // Its next line, waited for at most 20 s: empty where none came.
    QString next()
    {
        const QDeadlineTimer deadline(20000);
        while (!m_process.canReadLine()) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return {};
            m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        return QString::fromUtf8(m_process.readLine()).chopped(1);
    }
    QString ask(const QStringList &words)
    {
        m_process.write(words.join(u'\t').toUtf8() + '\n');
        return next();
    }
    // Ends it (its input closed) and gives all it said on standard error.
    QString finish()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(20000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
        m_errors += QString::fromUtf8(m_process.readAllStandardError());
        return m_errors;
    }

private:
    QProcess m_process;
    QString m_errors;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The templates and names as a reader of its own finds them in the file.
QStringList storedFormats(const QString &path)
{
    QSettings kept(path, QSettings::IniFormat);
    QStringList formats;
    const int count = kept.beginReadArray(QStringLiteral("copyFormats"));
    for (int i = 0; i < count; ++i) {
        kept.setArrayIndex(i);
        const QString name = kept.value(QStringLiteral("name")).toString();
        formats << (name.isEmpty() ? QString() : name + u'=') +
                       kept.value(QStringLiteral("template")).toString();
    }
    kept.endArray();
    return formats;
}

} // namespace

class TestCopyFormatFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QString path() const
    {
        return m_config.filePath(QStringLiteral("org.colourpalette.ColourPalette.conf"));
    }

private slots:
    void init()
    {
        QVERIFY(m_config.isValid());
        // Whatever a failed test left in its place.
        QDir(path()).removeRecursively();
        QFile::remove(path());
        QFile::remove(m_config.filePath(QStringLiteral("QtProject.conf")));
        QFile::remove(path() + QStringLiteral(".lock"));
    }

    // A starts and B starts; A adds and saves, then B, which read the file
    // before A's save, adds and saves: both are kept, with an entry no
    // version takes. Then A edits its own and B removes its own, each
    // from what it read at its last save.
    void twoWindowsKeepEachOthersFormats()
    {
        writeFile(path(), "[copyFormats]\n1\\template=%unknownfield\nsize=1\n");
        Window a(m_config.path());
        Window b(m_config.path());
        QCOMPARE(a.next(), "ready");
        QCOMPARE(b.next(), "ready");
        QCOMPARE(a.ask({"menu"}), "Copy formats...");
        QCOMPARE(b.ask({"menu"}), "Copy formats...");

        QCOMPARE(a.ask({"add", "Swift", "Color(red: %rf, green: %gf, blue: %bf)"}), "ok");
        QCOMPARE(b.ask({"add", "Python tuple", "(%r, %g, %b)"}), "ok");
        QCOMPARE(storedFormats(path()),
                 (QStringList{"Swift=Color(red: %rf, green: %gf, blue: %bf)",
                              "Python tuple=(%r, %g, %b)", "%unknownfield"}));
        // B's menu has both now.
        QCOMPARE(b.ask({"menu"}), "Copy as Swift\tCopy as Python tuple\tCopy formats...");

        // A knows its own only: its first is its Swift.
        QCOMPARE(
            a.ask({"edit", "0", "SwiftUI", "Color(red: %rf, green: %gf, blue: %bf, opacity: 1)"}),
            "ok");
        QCOMPARE(storedFormats(path()),
                 (QStringList{"SwiftUI=Color(red: %rf, green: %gf, blue: %bf, opacity: 1)",
                              "Python tuple=(%r, %g, %b)", "%unknownfield"}));
        // B's second is its Python tuple; its first (A's Swift, edited by
        // A since) stays edited.
        QCOMPARE(b.ask({"remove", "1"}), "ok");
        QCOMPARE(storedFormats(path()),
                 (QStringList{"SwiftUI=Color(red: %rf, green: %gf, blue: %bf, opacity: 1)",
                              "%unknownfield"}));
        QCOMPARE(a.ask({"menu"}), "Copy as SwiftUI\tCopy formats...");
        // Removed by A, edited by B: B's edit is not lost.
        QCOMPARE(a.ask({"remove", "0"}), "ok");
        QCOMPARE(b.ask({"edit", "0", "Swift", "Color(red: %rf, green: %gf, blue: %bf)"}), "ok");
        QCOMPARE(storedFormats(path()),
                 (QStringList{"Swift=Color(red: %rf, green: %gf, blue: %bf)", "%unknownfield"}));
        QVERIFY(!QFile::exists(path() + QStringLiteral(".lock")));
    }

    // A first save makes the folder for settings where there is none.
    void aFirstSaveMakesTheFolder()
    {
        const QString folder = m_config.filePath(QStringLiteral("not/there"));
        Window window(folder);
        QCOMPARE(window.next(), "ready");
        QCOMPARE(window.ask({"add", "C hex", "0x%hex"}), "ok");
        QCOMPARE(storedFormats(folder + QStringLiteral("/org.colourpalette.ColourPalette.conf")),
                 QStringList{"C hex=0x%hex"});
        QVERIFY(QDir(m_config.filePath(QStringLiteral("not"))).removeRecursively());
    }

    // Neither window waits for the other's pipe, device or folder, nor for
    // a file larger than any settings; each says why once, and neither
    // replaces it.
    void anUnreadableFileHoldsNoWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe") << "fifo"
                                << "not a plain file";
        QTest::newRow("a link to a device") << "device"
                                            << "not a plain file";
        QTest::newRow("a folder") << "folder"
                                  << "not a plain file";
        QTest::newRow("larger than any settings") << "large"
                                                  << "larger than 256 KiB";
    }

    void anUnreadableFileHoldsNoWindow()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QByteArray large;
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        } else if (kind == u"device") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path()));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path()));
        } else {
            large = "[copyFormats]\n1\\template=%hex\nsize=1\n";
            while (large.size() <= 256 * 1024)
                large += "; " + QByteArray(78, 'x') + '\n';
            writeFile(path(), large);
        }
        struct stat before;
        QCOMPARE(::lstat(QFile::encodeName(path()).constData(), &before), 0);

        Window window(m_config.path());
        QCOMPARE(window.next(), "ready");
        // The first menu, where the file was read before: answered.
        QCOMPARE(window.ask({"menu"}), "Copy formats...");
        QCOMPARE(window.ask({"menu"}), "Copy formats...");
        const QString added = window.ask({"add", "C hex", "0x%hex"});
        QVERIFY2(added.startsWith(u"no\tThe copy formats could not be saved"), qPrintable(added));
        QVERIFY2(added.contains(reason), qPrintable(added));
        const QString errors = window.finish();
        QCOMPARE(errors.count(u"is not read"), 1);
        QVERIFY2(errors.contains(reason), qPrintable(errors));

        struct stat after;
        QCOMPARE(::lstat(QFile::encodeName(path()).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (kind == u"large")
            QCOMPARE(contentOf(path()), large);
        if (kind == u"folder")
            QDir(path()).removeRecursively();
        else
            QFile::remove(path());
    }

    // Qt's own settings file, which its file dialog reads, is bounded
    // the same way: the export's dialog opens on a pipe put there.
    void qtsOwnSettingsHoldNoDialog()
    {
        const QString qtPath = m_config.filePath(QStringLiteral("QtProject.conf"));
        QCOMPARE(::mkfifo(QFile::encodeName(qtPath).constData(), 0600), 0);
        Window window(m_config.path());
        QCOMPARE(window.next(), "ready");
        QCOMPARE(window.ask({"export"}), "dialog");
        QCOMPARE(window.ask({"export"}), "dialog");
        const QString errors = window.finish();
        QCOMPARE(errors.count(u"QtProject.conf is not read: it is not a plain file"), 1);
        QFile::remove(qtPath);
    }

    // A lock another living window holds is waited for a bounded time,
    // then the save is refused with the reason and nothing written; one
    // whose holder is gone is taken over.
    void aLockIsWaitedForBoundedly()
    {
        Window window(m_config.path());
        QCOMPARE(window.next(), "ready");
        {
            QLockFile held(path() + QStringLiteral(".lock"));
            QVERIFY(held.tryLock(0));
            const QString added = window.ask({"add", "C hex", "0x%hex"});
            QVERIFY2(added.contains(u"another window is saving them still"), qPrintable(added));
            QVERIFY(!QFile::exists(path()));
        }
    }

    // A lock left behind, by a window that ended without giving it back or
    // one too old to be held still, is taken over.
    void aLockLeftBehindIsTakenOver_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::newRow("its holder ended") << true;
        QTest::newRow("older than a save takes") << false;
    }

    void aLockLeftBehindIsTakenOver()
    {
        QFETCH(bool, ended);
        const QString lock = path() + QStringLiteral(".lock");
        if (ended) {
            QProcess holder;
            holder.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--take-lock-and-end"), lock});
            QVERIFY(holder.waitForFinished(20000));
            QCOMPARE(holder.exitCode(), 0);
        } else {
            // Of another machine, so that its holder cannot be asked after.
            writeFile(lock, "1\nanother\nelsewhere\n");
            QFile file(lock);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
        }
        QVERIFY(QFile::exists(lock));
        Window window(m_config.path());
        QCOMPARE(window.next(), "ready");
        QCOMPARE(window.ask({"add", "C hex", "0x%hex"}), "ok");
        QCOMPARE(storedFormats(path()), QStringList{"C hex=0x%hex"});
        QVERIFY(!QFile::exists(lock));
    }

    // A stored line that is not UTF-8 is no template: left out of the
    // menu, and written back byte for byte by a save.
    void aLineNotUtf8IsKeptAsItWas()
    {
        const QByteArray notUtf8 = "1\\template=\xff\xfe%hex\n";
        const QByteArray badName = "3\\name=Bad \xc3\n";
        // And a line of other settings, in Latin-1.
        const QByteArray other = "[window]\nlast=caf\xe9\n";
        writeFile(path(), other + "[copyFormats]\n" + notUtf8 + "2\\template=%id\n" + badName +
                              "3\\template=%r\nsize=3\n");
        Window window(m_config.path());
        QCOMPARE(window.next(), "ready");
        QCOMPARE(window.ask({"menu"}), "Copy as %id\tCopy formats...");
        QCOMPARE(window.ask({"add", "Python tuple", "(%r, %g, %b)"}), "ok");
        const QByteArray content = contentOf(path());
        QVERIFY2(content.contains("\\template=\xff\xfe%hex\n"), content.constData());
        QVERIFY2(content.contains("\\name=Bad \xc3\n"), content.constData());
        QVERIFY2(content.contains("\nlast=caf\xe9\n"), content.constData());
        QCOMPARE(window.ask({"menu"}), "Copy as %id\tCopy as Python tuple\tCopy formats...");
        // And again from a fresh window: the kept lines are still kept.
        Window again(m_config.path());
        QCOMPARE(again.next(), "ready");
        QCOMPARE(again.ask({"menu"}), "Copy as %id\tCopy as Python tuple\tCopy formats...");
        QCOMPARE(again.ask({"remove", "0"}), "ok");
        const QByteArray rewritten = contentOf(path());
        QVERIFY(rewritten.contains("\\template=\xff\xfe%hex\n"));
        QVERIFY(rewritten.contains("\\name=Bad \xc3\n"));
        QVERIFY(!rewritten.contains("template=%id"));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // As a window that ends while it holds the lock: never given back.
    if (argc == 3 && qstrcmp(argv[1], "--take-lock-and-end") == 0) {
        QLockFile lock(QString::fromLocal8Bit(argv[2]));
        if (!lock.tryLock(0))
            return 1;
        std::_Exit(0);
    }
    TestCopyFormatFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_copyformatfile.moc"
