/*
 * Turns a password into a self-describing text and checks passwords against it. The text carries
 * its own iteration count and salt, so verify repeats the derivation make used even after the work
 * factor has changed. The work factor is one process-wide number, read by make and
 * isWeakerThanCurrent but not by verify.
 */
#include "passwordhash.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {
int g_iterations = 600000;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray pw = password.toUtf8();
    // The size of out sets how many bytes are derived: 32 here, one SHA-256 block, written as 64
    // hex digits.
    QByteArray out(32, '\0');
    PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()),
                      reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                      iterations, EVP_sha256(), int(out.size()),
                      reinterpret_cast<unsigned char *>(out.data()));
    return out;
}
} // namespace

QString PasswordHash::make(const QString &password)
{
    // A fresh salt for each call gives equal passwords different texts, so two results of make
    // cannot be compared; use verify.
    QByteArray salt(16, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size()));
    const QByteArray hash = derive(password, salt, g_iterations);
    return QStringList{kScheme, QString::number(g_iterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(hash.toHex())}
        .join(QLatin1Char('$'));
}

bool PasswordHash::isHash(const QString &stored)
{
    return stored.startsWith(kScheme + QLatin1Char('$'));
}

bool PasswordHash::verify(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    const QByteArray actual = derive(password, salt, iterations);
    // The sizes are compared first because CRYPTO_memcmp reads that many bytes from both sides.
    // Its running time does not depend on where the bytes differ.
    return expected.size() == actual.size()
           && CRYPTO_memcmp(expected.constData(), actual.constData(), size_t(actual.size())) == 0;
}

bool PasswordHash::isWeakerThanCurrent(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    // With the factor at 600000, a stored 100000 gives true, and so does a count that does not
    // read, as ok stays false.
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    return !ok || iterations < g_iterations;
}

void PasswordHash::setIterations(int iterations)
{
    g_iterations = iterations;
}

int PasswordHash::iterations()
{
    return g_iterations;
}
