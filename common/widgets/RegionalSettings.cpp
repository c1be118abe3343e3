#include "common/widgets/RegionalSettings.h"

namespace kv {

Separators SeparatorsOf(const QLocale& locale) {
  Separators sep;
  sep.decimal = locale.decimalPoint().toStdString();
  sep.thousands = locale.numberOptions().testFlag(QLocale::OmitGroupSeparator)
                      ? std::string()
                      : locale.groupSeparator().toStdString();
  if (sep.decimal.empty()) sep.decimal = ".";
  return sep;
}

Separators RegionalSeparators() { return SeparatorsOf(QLocale()); }

}  // namespace kv
