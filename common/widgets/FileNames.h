// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

namespace kv {

// File names are the system's bytes, and carried in a QString here without
// loss. Qt reads a name as UTF-8 and turns each byte that is not into U+FFFD,
// after which the file cannot be opened by that name. Here each such byte
// becomes a lone surrogate, U+DC80 to U+DCFF, which no valid UTF-8 gives, so
// the bytes come back exactly (Python's "surrogateescape"). Such a name is
// opened through its bytes, never through Qt's file classes.
QString FileNameFromBytes(const QByteArray& bytes);
QByteArray FileNameBytes(const QString& name);

// The name as a user reads it: each byte that is no UTF-8 shows as U+FFFD.
QString ShownFileName(const QString& name);

// A local file's name from its address (a drop's, a file dialog's), whose
// percent-encoding keeps the bytes; empty for an address of anything else.
QString LocalFileName(const QUrl& url);

// Whether the named file (or what a link names) exists.
bool FileExists(const QString& name);

}  // namespace kv
