#include "common/widgets/ModulePanel.h"

#include <QVariant>

bool TkvModulePanel::HostIsSlim() const { return window()->property("PrefsSlim").toBool(); }
