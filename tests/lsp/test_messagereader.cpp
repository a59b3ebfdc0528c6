// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The framing, fed as a pipe would give it: whole, a byte at a time, or
// in pieces that split a header's end. A body over the bound is counted
// off, never held; a bad header or a wrong length costs only its own
// message.
#include "lsp/messagereader.h"

#include <QTest>

using lsp::MessageReader;

namespace {

QByteArray message(const QByteArray &body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

struct Outcome
{
    QList<QByteArray> bodies;
    QStringList refusals;
    qsizetype mostHeld = 0;
};

Outcome feedInPieces(const QByteArray &stream, qsizetype piece, std::int64_t maxBody)
{
    Outcome outcome;
    MessageReader reader({[&](const QByteArray &body) { outcome.bodies << body; },
                          [&](const QString &why) { outcome.refusals << why; }},
                         maxBody);
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        reader.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
        outcome.mostHeld = std::max(outcome.mostHeld, reader.held());
    }
    return outcome;
}

} // namespace

class TestMessageReader : public QObject
{
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void oversizedBodyIsNeverHeld();
};

void TestMessageReader::framing_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<QByteArray>>("bodies");
    QTest::addColumn<int>("refusals");

    const QByteArray a = R"({"jsonrpc":"2.0","method":"a"})";
    const QByteArray b = R"({"jsonrpc":"2.0","method":"b","params":{"t":"é😀"}})";
    QTest::newRow("two messages") << message(a) + message(b) << QList{a, b} << 0;
    QTest::newRow("Content-Type after the length")
        << "Content-Length: " + QByteArray::number(a.size()) +
               "\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n" + a
        << QList{a} << 0;
    QTest::newRow("header name in another case")
        << "content-length: " + QByteArray::number(a.size()) + "\r\n\r\n" + a << QList{a} << 0;
    QTest::newRow("empty body") << message({}) + message(a) << QList<QByteArray>{{}, a} << 0;
    QTest::newRow("no Content-Length, then a good one")
        << "Content-Type: x\r\n\r\n" + message(a) << QList{a} << 1;
    QTest::newRow("length not a number")
        << "Content-Length: 12x\r\n\r\n" + message(a) << QList{a} << 1;
    QTest::newRow("negative length") << "Content-Length: -5\r\n\r\n" + message(a) << QList{a} << 1;
    QTest::newRow("length of twenty digits")
        << "Content-Length: 99999999999999999999\r\n\r\n" + message(a) << QList{a} << 1;
    QTest::newRow("header line without a colon") << "garbage\r\n\r\n" + message(a) << QList{a} << 1;
    // As a client sends them: a body after every header, good or not.
    QTest::newRow("no Content-Length, its body, then a good one")
        << "Content-Type: x\r\n\r\n" + a + message(b) << QList{b} << 2;
    QTest::newRow("length not a number, its body, then a good one")
        << "Content-Length: 12x\r\n\r\n" + a + message(b) << QList{b} << 2;
    QTest::newRow("new lines without returns, then a good one")
        << "Content-Length: " + QByteArray::number(a.size()) + "\n\n" + a + message(b) << QList{b}
        << 1;
    QTest::newRow("bytes before a header") << "hello" + message(a) << QList{a} << 1;
    QTest::newRow("length 5 short: the rest skipped")
        << "Content-Length: " + QByteArray::number(a.size() - 5) + "\r\n\r\n" + a + message(b)
        << QList{a.first(a.size() - 5), b} << 1;
    QTest::newRow("length 5 long: the next header lost, the one after read")
        << "Content-Length: " + QByteArray::number(a.size() + 5) + "\r\n\r\n" + a + message(b) +
               message(a)
        << QList{a + "Conte", a} << 2;
    QTest::newRow("a space before the name")
        << " Content-Length: " + QByteArray::number(a.size()) + "\r\n\r\n" + a << QList{a} << 0;
    QTest::newRow("Content-Type before the length")
        << "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\nContent-Length: " +
               QByteArray::number(a.size()) + "\r\n\r\n" + a
        << QList{a} << 0;
    QTest::newRow("over the bound, skipped, then read on")
        << message(QByteArray(5000, 'x')) + message(a) << QList{a} << 1;
    QTest::newRow("endless header dropped up to its end")
        << QByteArray(3 * MessageReader::MaxHeader, 'h') + "\r\n\r\n" + message(a) << QList{a} << 1;
}

void TestMessageReader::framing()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<QByteArray>, bodies);
    QFETCH(int, refusals);
    // Each way a pipe may cut the stream: whole, byte by byte, and in
    // pieces that fall across the header's end.
    for (const qsizetype piece : {stream.size(), qsizetype(1), qsizetype(3), qsizetype(7)}) {
        const Outcome outcome = feedInPieces(stream, piece, 4096);
        QCOMPARE(outcome.bodies, bodies);
        QCOMPARE(outcome.refusals.size(), refusals);
    }
}

void TestMessageReader::oversizedBodyIsNeverHeld()
{
    // 100 MB announced, against the default bound of 64 MiB: the reader
    // says so once, counts the bytes off in whatever pieces they come,
    // and keeps no more than a header's worth at any time.
    const std::int64_t announced = 100'000'000;
    QVERIFY(announced > MessageReader::DefaultMaxBody);
    QList<QByteArray> bodies;
    QStringList refusals;
    qsizetype mostHeld = 0;
    MessageReader reader({[&](const QByteArray &body) { bodies << body; },
                          [&](const QString &why) { refusals << why; }});
    reader.feed("Content-Length: " + QByteArray::number(announced) + "\r\n\r\n");
    const QByteArray chunk(1 << 20, '{');
    std::int64_t left = announced;
    while (left > 0) {
        const qsizetype n = static_cast<qsizetype>(std::min<std::int64_t>(left, chunk.size()));
        reader.feed(QByteArrayView(chunk).first(n));
        mostHeld = std::max(mostHeld, reader.held());
        left -= n;
    }
    const QByteArray next = R"({"jsonrpc":"2.0","method":"next"})";
    reader.feed(message(next));
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(refusals.first().contains(u"95.4 MiB"), qPrintable(refusals.first()));
    QCOMPARE(mostHeld, 0);
    QCOMPARE(bodies, QList{next});
}

QTEST_GUILESS_MAIN(TestMessageReader)
#include "test_messagereader.moc"
