#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>
#include <QTest>

// A short wave file of silence (0.05 s, 8 kHz mono 8-bit) for the tests
// whose sounds are looked up by file name.
inline void writeWave(const QString &path)
{
    QByteArray data(400, char(0x80));
    QByteArray h;
    QDataStream s(&h, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + data.size());
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    s.writeRawData("data", 4);
    s << quint32(data.size());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(h + data);
}
