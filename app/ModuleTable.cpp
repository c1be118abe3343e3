// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ModuleTable.h"

#include "modules/bbc/TfrmBBC.h"
#include "modules/brc/TfrmBRC.h"
#include "modules/cia/TfrmCIA.h"
#include "modules/cpg/TfrmCPG.h"
#include "modules/pqr/TfrmPQR.h"
#include "modules/tbo/TfrmTBO.h"

const std::array<ModuleEntry, kModuleCount>& Modules() {
  static const std::array<ModuleEntry, kModuleCount> table{{
      {1, "BBC", "actModBBC", "BBC - Bit Byte Calc", "&BBC - Bit Byte Calc", Qt::CTRL | Qt::Key_F1, true,
       "BBC - Bit Byte Calc", "Enter a value or drop file(s) to convert denomination.", true, false},
      {2, "BRC", "actModBRC", "BRC - Bitrate Calculator", "B&RC - Bitrate Calculator", Qt::CTRL | Qt::Key_F2, true,
       "BRC - Bitrate Calculator", "Lock the section to calculate with the \"?\"-button. Unlock with \"=\".", false,
       false},
      {3, "CIA", "actModCIA", "CIA - Convert It All", "&CIA - Convert It All", Qt::CTRL | Qt::Key_F3, true,
       "CIA - Convert It All (BETA)", "", false, false},
      {4, "CPG", "actModCPG", "CPG - Chapterpoint Generator", "C&PG - Chapterpoint Generator", Qt::CTRL | Qt::Key_F4,
       true, "CPG - Chapterpoint Generator", "", false, false},
      {5, "PQR", "actModPQR", "PQR - Picture Quality Resolution", "P&QR - Picture Quality Resolution",
       Qt::CTRL | Qt::Key_F5, false, "PQR - Picture Quality Resolution (PRE-BETA)", "PRE-BETA", true, true},
      {6, "TBO", "actModTBO", "TBO - Time Between Occasions", "TBO - Time Between Occasions", Qt::CTRL | Qt::Key_F6,
       true, "TBO - Time Between Occasions", "", false, false},
  }};
  return table;
}

const ModuleEntry* ModuleByNumber(int number) {
  // Checked before indexing because the number can come straight from the settings file: 6 gives
  // row 5, while 0 and 7 give nullptr.
  if (number < 1 || number > kModuleCount) return nullptr;
  return &Modules()[static_cast<std::size_t>(number - 1)];
}

std::array<std::unique_ptr<TkvModule>, kModuleCount> MakeModules(TfrmPicView* preview) {
  auto pqr = std::make_unique<TkvSectionModule<TfrmPQR>>(&kv::ReadPictureSettings, &kv::WritePictureSettings);
  pqr->OnPanelMade([preview](TfrmPQR& panel) { panel.SetPreviewWindow(preview); });
  return {std::make_unique<TkvPlainModule<TfrmBBC>>(),
          std::make_unique<TkvSectionModule<TfrmBRC>>(&kv::ReadBitrateSettings, &kv::WriteBitrateSettings,
                                                      &kv::StartedBitrateSettings),
          std::make_unique<TkvPlainModule<TfrmCIA>>(),
          std::make_unique<TkvSectionModule<TfrmCPG>>(&kv::ReadChapterSettings, &kv::WriteChapterSettings),
          std::move(pqr),
          std::make_unique<TkvPlainModule<TfrmTBO>>()};
}
