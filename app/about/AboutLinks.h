// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kv {

// The About window's links as the project's build settings give them
// (KELVANE_MAIL_ADDRESS, KELVANE_HOME_PAGE).
QString DefaultMailTo();        // "mailto:" address "?subject=Kelvane"
QString DefaultHomePage();      // the address with its scheme
QString DefaultHomePageText();  // the address as shown: no scheme, no trailing "/"

// The mail address inside a mailto link: what follows "mailto:", up to "?".
QString MailAddressOf(const QString& mailTo);

}  // namespace kv
