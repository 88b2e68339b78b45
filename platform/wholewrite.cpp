#include "wholewrite.h"

#include <QFileDevice>

namespace {

// One flush, true when it handed some of the buffered bytes over before
// failing: then the rest is worth another try, which tells the reason.
bool flushedSome(QFileDevice &out, bool *done)
{
    const qint64 before = out.bytesToWrite();
    *done = out.flush();
    return !*done && out.bytesToWrite() < before;
}

} // namespace

bool WholeWrite::flush(QFileDevice &out)
{
    bool done = false;
    while (flushedSome(out, &done))
        out.unsetError();
    return done;
}

bool WholeWrite::write(QFileDevice &out, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 pending = out.bytesToWrite();
        const qint64 n = out.write(data, size);
        if (n > 0) {
            data += n;
            size -= n;
            continue;
        }
        // Nothing of data was taken: either the write itself failed, or
        // the flush of what was buffered before it did, maybe part way.
        if (n == 0 || pending == 0 || out.bytesToWrite() >= pending || !flush(out))
            return false;
        out.unsetError();
    }
    return true;
}

bool WholeWrite::write(QFileDevice &out, const QByteArray &data)
{
    return write(out, data.constData(), data.size());
}

bool WholeWrite::diskFull(const QFileDevice &out)
{
    return out.error() == QFileDevice::ResourceError;
}
