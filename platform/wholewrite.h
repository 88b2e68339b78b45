#pragma once
#include <QByteArray>

class QFileDevice;

// Writing bytes to a file whole, or failing. A disk that fills up takes
// part of a write: the system's write gives a short count, and Qt passes
// that count on without an error, so a loop that stops on it holds a cut
// file it takes for a whole one. Here a short write is followed by a write
// of the rest, which fails with the system's reason (a full disk being
// QFileDevice::ResourceError): a short count is never success.
namespace WholeWrite {
// Writes all size bytes of data to out (a file open for writing); false
// when any of them could not be written, out's error telling why.
bool write(QFileDevice &out, const char *data, qint64 size);
bool write(QFileDevice &out, const QByteArray &data);
// Hands all that out buffers to the system, also after a flush that took
// only part of it; false as for write.
bool flush(QFileDevice &out);
// Whether the failure of out was a full disk.
bool diskFull(const QFileDevice &out);
}
