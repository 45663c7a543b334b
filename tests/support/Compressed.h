#pragma once

#include <QByteArray>

// bytes as a server sends them with Content-Encoding gzip, or deflate (zlib's format).
QByteArray gzipped(const QByteArray &bytes);
QByteArray deflated(const QByteArray &bytes);
