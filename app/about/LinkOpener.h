// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

#include <functional>

namespace kv {

// Hands a link to the desktop: a mailto link to the mail program, an address
// to the web browser. A link the desktop cannot open is not reported.
void OpenLink(const QUrl& url);

// Replaces what OpenLink does and returns the previous opener, so tests can
// see the links without starting a mail program or a browser.
using LinkOpener = std::function<void(const QUrl& url)>;
LinkOpener SetLinkOpener(LinkOpener opener);

}  // namespace kv
