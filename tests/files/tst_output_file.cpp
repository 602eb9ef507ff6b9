// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Files written whole or not at all, and devices and named pipes written
// where they are, never replaced by a plain file.
#include "files/output_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zarneko;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void writesInPlaceOnlyWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("regular file") << "regular" << false;
        QTest::newRow("link to a regular file") << "link to regular" << false;
        QTest::newRow("folder") << "folder" << false; // refused when opened
        QTest::newRow("named pipe") << "pipe" << true;
        QTest::newRow("link to a named pipe") << "link to pipe" << true;
        QTest::newRow("link to /dev/null") << "link to null" << true;
    }

    void writesInPlaceOnlyWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, inPlace);
        QCOMPARE(writesInPlace(make(kind)), inPlace);
    }

    // A regular file is replaced whole when committed; before that, or
    // without it, the earlier one stays and no temporary file is left.
    void regularFileWholeOrNotAtAll()
    {
        const QString path = make(QStringLiteral("regular"));
        {
            const auto file = outputFile(path);
            QVERIFY(file->open(QIODevice::WriteOnly));
            file->write("new");
            QCOMPARE(contents(path), QByteArray("earlier"));
        }
        QCOMPARE(contents(path), QByteArray("earlier"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList {QStringLiteral("regular")});
        const auto file = outputFile(path);
        QVERIFY(file->open(QIODevice::WriteOnly));
        file->write("new");
        QVERIFY(commitOutputFile(*file));
        QCOMPARE(contents(path), QByteArray("new"));

        const QString fresh = m_dir->filePath(QStringLiteral("fresh"));
        const auto created = outputFile(fresh);
        QVERIFY(created->open(QIODevice::WriteOnly));
        created->write("made");
        QVERIFY(commitOutputFile(*created));
        QCOMPARE(contents(fresh), QByteArray("made"));
    }

    // Found in use: "-o /dev/null" run by the system administrator renamed
    // a plain file over the device. A named pipe is the same kind of target
    // that a test may make: written through, it stays a pipe.
    void namedPipeWrittenWhereItIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to a named pipe") << "link to pipe";
    }

    void namedPipeWrittenWhereItIs()
    {
        QFETCH(QString, kind);
        const QString path = make(kind);
        const QString pipe = m_dir->filePath(QStringLiteral("pipe"));
        // A reader that does not wait, so that nothing here can block.
        const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        const auto file = outputFile(path);
        QVERIFY(file->open(QIODevice::WriteOnly));
        QCOMPARE(file->write("through the pipe"), 16);
        QVERIFY(commitOutputFile(*file));
        char got[64] = {};
        QCOMPARE(::read(reader, got, sizeof got), ssize_t(16));
        ::close(reader);
        QCOMPARE(QByteArray(got), QByteArray("through the pipe"));
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QCOMPARE(QFileInfo(path).isSymLink(), kind.startsWith(QLatin1String("link")));
    }

private:
    // Makes a thing of the given kind in the test's folder and returns its path.
    QString make(const QString &kind)
    {
        const QString regular = m_dir->filePath(QStringLiteral("regular"));
        const QString pipe = m_dir->filePath(QStringLiteral("pipe"));
        const QString link = m_dir->filePath(QStringLiteral("link"));
        if (kind == QLatin1String("missing"))
            return m_dir->filePath(QStringLiteral("missing"));
        if (kind == QLatin1String("folder")) {
            QDir(m_dir->path()).mkdir(QStringLiteral("folder"));
            return m_dir->filePath(QStringLiteral("folder"));
        }
        if (kind.endsWith(QLatin1String("regular")))
            writeAll(regular, "earlier");
        if (kind.endsWith(QLatin1String("pipe")))
            ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
        if (!kind.startsWith(QLatin1String("link")))
            return kind == QLatin1String("pipe") ? pipe : regular;
        const QString target = kind.endsWith(QLatin1String("null")) ? QStringLiteral("/dev/null")
            : kind.endsWith(QLatin1String("pipe"))                  ? pipe
                                                                    : regular;
        QFile::link(target, link);
        return link;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_output_file.moc"
