// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about/LinkOpener.h"

#include <QDesktopServices>

#include <utility>

namespace kv {
namespace {

// Sends links through one replaceable function. The static is made on first use and returned by
// reference, so OpenLink and SetLinkOpener share it.
LinkOpener& CurrentOpener() {
  static LinkOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  return opener;
}

}  // namespace

void OpenLink(const QUrl& url) { CurrentOpener()(url); }

LinkOpener SetLinkOpener(LinkOpener opener) { return std::exchange(CurrentOpener(), std::move(opener)); }

}  // namespace kv
