// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The one writer of whole files: on a full disk, past a file size limit or
// where the file cannot be made, the old file stays exactly as it was,
// nothing is left beside it, and the system's own reason is given.
#include "palettefile/wholefile.h"
#include "testservers/fulldisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool privateMounts = false;
QString noPrivateMounts;
using testservers::bytesOf;
using testservers::entriesOf;

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A palette file as big as the test needs, in lines as the exports have.
QByteArray content(int size)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += "clAliceblue  RGB=240,248,255    $00f0f8ff    15792383\n";
    bytes.truncate(size);
    return bytes;
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void fullDiskLeavesTheOldFile_data()
    {
        QTest::addColumn<QByteArray>("old"); // empty: no file there before
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<int>("size");
        // Smaller than any buffer between the program and the disk: the
        // case a buffered writer reports as written.
        QTest::newRow("full, a small palette over a GIMP file") << content(300) << qint64(0) << 120;
        QTest::newRow("full, a whole palette over a CSV file")
            << content(3000) << qint64(0) << 9000;
        QTest::newRow("one page free, more than fits") << content(100) << qint64(4096) << 9000;
        QTest::newRow("full, a new file") << QByteArray() << qint64(0) << 200;
        QTest::newRow("one page free, a new file too big") << QByteArray() << qint64(4096) << 6000;
    }

    void fullDiskLeavesTheOldFile()
    {
        QFETCH(QByteArray, old);
        QFETCH(qint64, freeBytes);
        QFETCH(int, size);
        if (!privateMounts)
            QSKIP(qPrintable(QStringLiteral("no tmpfs of our own can be mounted here (%1); "
                                            "fileSizeLimitLeavesTheOldFile stands in")
                                 .arg(noPrivateMounts)));
        testservers::FullDisk disk;
        QList<std::pair<QString, QByteArray>> files;
        if (!old.isEmpty())
            files.append({QStringLiteral("palette.gpl"), old});
        QString why;
        QVERIFY2(disk.mount(12, files, freeBytes, &why), qPrintable(why));
        const QString path = disk.filePath(QStringLiteral("palette.gpl"));
        const QStringList before = entriesOf(disk.path());

        QVERIFY(!writeWholeFile(path, content(size), &why));
        QCOMPARE(why, QStringLiteral("No space left on device"));
        if (old.isEmpty())
            QVERIFY(!QFileInfo::exists(path));
        else
            QCOMPARE(bytesOf(path), old);
        QCOMPARE(entriesOf(disk.path()), before);
    }

    // A file size limit (ulimit -f) fails a write as a full disk does, and
    // needs no mount: the same rule, for any user anywhere.
    void fileSizeLimitLeavesTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("palette.csv"));
        QVERIFY(write(path, "old"));
        struct rlimit limit;
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &limit) == 0);
        const struct rlimit saved = limit;
        limit.rlim_cur = 1000;
        // Past the limit the system sends SIGXFSZ, which would end the
        // program; ignored, the write fails with EFBIG.
        const auto previous = ::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        QString why;
        const bool written = writeWholeFile(path, content(5000), &why);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previous);
        QVERIFY(!written);
        QCOMPARE(why, QStringLiteral("File too large"));
        QCOMPARE(bytesOf(path), QByteArray("old"));
        QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("palette.csv")});
    }

    void refusedWithTheReason_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder that is gone") << "gone"
                                               << "No such file or directory";
        QTest::newRow("a pipe") << "pipe"
                                << "it is not a plain file";
        QTest::newRow("a folder") << "folder"
                                  << "it is not a plain file";
        QTest::newRow("a link to a pipe") << "link to pipe"
                                          << "it is not a plain file";
        QTest::newRow("two links to each other") << "loop"
                                                 << "Too many levels of symbolic links";
        QTest::newRow("a file with a second name")
            << "hard link"
            << "it has 1 other names (hard links), which a new file would part it from";
    }

    void refusedWithTheReason()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QString path = folder.filePath(QStringLiteral("palette.json"));
        const QString pipe = folder.filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        if (kind == QLatin1String("gone"))
            path = folder.filePath(QStringLiteral("gone/palette.json"));
        else if (kind == QLatin1String("pipe"))
            path = pipe;
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("palette.json")));
        else if (kind == QLatin1String("hard link"))
            QVERIFY(write(path, "old") &&
                    ::link(QFile::encodeName(path).constData(),
                           QFile::encodeName(folder.filePath(QStringLiteral("other.json")))
                               .constData()) == 0);
        else if (kind == QLatin1String("loop"))
            QVERIFY(QFile::link(QStringLiteral("other.json"), path) &&
                    QFile::link(QStringLiteral("palette.json"),
                                folder.filePath(QStringLiteral("other.json"))));
        else
            QVERIFY(QFile::link(pipe, path));
        const QStringList before = entriesOf(folder.path());
        QString why;
        QVERIFY(!writeWholeFile(path, "new", &why));
        QCOMPARE(why, reason);
        QCOMPARE(entriesOf(folder.path()), before);
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        if (kind == QLatin1String("hard link")) {
            QCOMPARE(bytesOf(path), QByteArray("old"));
            QCOMPARE(bytesOf(folder.filePath(QStringLiteral("other.json"))), QByteArray("old"));
        }
    }

    // Any name the folder takes can be written, however little room it
    // leaves for the name of the file written beside it.
    void writesTheLongestNames_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("letter");
        QTest::newRow("254 bytes") << 254 << "a";
        QTest::newRow("255 bytes, the longest") << 255 << "a";
        QTest::newRow("255 bytes of two-byte letters and a dot") << 255 << "\u00e9";
    }

    void writesTheLongestNames()
    {
        QFETCH(int, length);
        QFETCH(QString, letter);
        QTemporaryDir folder;
        QByteArray name;
        const QByteArray unit =
            letter == QLatin1String("a") ? QByteArray("a") : QByteArray("\xc3\xa9");
        while (name.size() + unit.size() <= length)
            name += unit;
        name.append(QByteArray(length - name.size(), '.'));
        QCOMPARE(name.size(), length);
        const QString path = folder.filePath(QFile::decodeName(name));
        for (const QByteArray &old : {QByteArray(), QByteArray("old")}) {
            if (!old.isEmpty())
                QVERIFY(write(path, old));
            QString why;
            QVERIFY2(writeWholeFile(path, content(500), &why), qPrintable(why));
            QCOMPARE(bytesOf(path), content(500));
            QCOMPARE(entriesOf(folder.path()), QStringList{QFile::decodeName(name)});
        }
    }

    // A replaced file keeps its permissions; a new one gets the umask's.
    void replacesWholeKeepingPermissions_data()
    {
        QTest::addColumn<bool>("existed");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("over a file only its owner reads") << true << 0600 << 0600;
        QTest::newRow("over a file the group reads") << true << 0640 << 0640;
        QTest::newRow("over a set-user-ID program") << true << 04755 << 0755;
        QTest::newRow("over a set-group-ID program") << true << 02755 << 0755;
        QTest::newRow("over a file with both bits and the sticky one") << true << 07644 << 0644;
        QTest::newRow("a new file, umask 027") << false << 0 << 0640;
    }

    void replacesWholeKeepingPermissions()
    {
        QFETCH(bool, existed);
        QFETCH(int, mode);
        QFETCH(int, expected);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("palette.css"));
        if (existed) {
            QVERIFY(write(path, content(20000)));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        }
        const mode_t umask = ::umask(027);
        QString why;
        const bool written = writeWholeFile(path, content(700), &why);
        ::umask(umask);
        QVERIFY2(written, qPrintable(why));
        QCOMPARE(bytesOf(path), content(700));
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), expected);
        QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("palette.css")});
    }

    // A file another user owns, replaced by one who may give it back (the
    // administrator), is theirs again; a new file is its writer's.
    void keepsTheOwnerAndGroup()
    {
        if (::geteuid() != 0)
            QSKIP("only the administrator can make a file of another user's to replace");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("palette.gpl"));
        QVERIFY(write(path, "old"));
        const QByteArray encoded = QFile::encodeName(path);
        QVERIFY(::chown(encoded.constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(encoded.constData(), 0664) == 0);
        QString why;
        QVERIFY2(writeWholeFile(path, "GIMP Palette\n", &why), qPrintable(why));
        struct stat info;
        QVERIFY(::stat(encoded.constData(), &info) == 0);
        QCOMPARE(info.st_uid, uid_t(65534));
        QCOMPARE(info.st_gid, gid_t(65534));
        QCOMPARE(int(info.st_mode & 07777), 0664);
        QCOMPARE(bytesOf(path), QByteArray("GIMP Palette\n"));
    }

    // A link stays a link, and the file at the end of it gets the bytes,
    // made there where it is not yet, as the shell's > makes it.
    void writesThroughLinks_data()
    {
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("there");
        QTest::newRow("a link") << 1 << true;
        QTest::newRow("a link to a link") << 2 << true;
        QTest::newRow("a link to a file not yet there") << 1 << false;
        QTest::newRow("a link to a link to a file not yet there") << 2 << false;
        QTest::newRow("five links to a file not yet there") << 5 << false;
    }

    void writesThroughLinks()
    {
        QFETCH(int, links);
        QFETCH(bool, there);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("real.gpl"));
        if (there)
            QVERIFY(write(target, "old"));
        QStringList names{QStringLiteral("real.gpl")};
        for (int i = 1; i <= links; ++i) {
            names.prepend(QStringLiteral("link%1.gpl").arg(i));
            QVERIFY(QFile::link(names.at(1), folder.filePath(names.first())));
        }
        const QString link = folder.filePath(names.first());
        QString why;
        QVERIFY2(writeWholeFile(link, "GIMP Palette\n", &why), qPrintable(why));
        for (int i = 0; i < links; ++i)
            QVERIFY(QFileInfo(folder.filePath(names.at(i))).isSymLink());
        QCOMPARE(bytesOf(target), QByteArray("GIMP Palette\n"));
        names.sort();
        QCOMPARE(entriesOf(folder.path()), names);
    }
};

int main(int argc, char *argv[])
{
    // Before any thread exists: a user namespace is only given to a
    // process with one.
    privateMounts = testservers::enterPrivateMounts(&noPrivateMounts);
    QCoreApplication application(argc, argv);
    TestWholeFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wholefile.moc"
