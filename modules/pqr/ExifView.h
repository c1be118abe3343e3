// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QTableWidget;
class TkvExifSummary;
class TkvPageControl;

// The EXIF view pnEXIF: the summary strip cabtEXIF on the left and the page
// control pcEXIF with one name/value grid per kind of embedded data.
class TkvExifView : public QWidget {
  Q_OBJECT

 public:
  // The grids in page order.
  // XMP, which the first five have no place for, has its tab only while the
  // file shown has XMP to list.
  enum Page { Exif, Maker, Iptc, Thumbnail, Comment, Xmp, PageCount };

  explicit TkvExifView(QWidget* parent = nullptr);

  TkvExifSummary* Summary() const { return cabtEXIF_; }
  // A page's grid is made when its page is first shown or filled: the five
  // together are a large share of the panel's making.
  QTableWidget* Grid(Page page);

  // A page's rows as its grid shows them, name and value.
  using Rows = QList<QPair<QString, QString>>;
  using PageRows = std::array<Rows, PageCount>;

  // One row per "name = value" line, in the lines' order: the name is the
  // text before the first "=", the value all after it, both without
  // surrounding blanks; a line without "=" is a value without name. Made on
  // any thread, so a large page costs the window nothing.
  static Rows RowsOf(const std::vector<std::string>& lines);

  // Replaces the rows of the grids by pages, in slices of a few
  // milliseconds each, so the window answers while a large page fills;
  // pagesFilled follows the last slice.
  void FillPages(PageRows pages);
  // True while FillPages has rows left to put in.
  bool Filling() const { return filling_; }
  // Empties the grids, dropping any rows still to come.
  void ClearPages();

 signals:
  void pagesFilled();

 private:
  void FillSlice();
  void ClearPending();
  void ShowXmpTab(bool shown);

  TkvExifSummary* cabtEXIF_;
  TkvPageControl* pcEXIF_;
  std::array<QWidget*, PageCount> pages_{};
  std::array<QTableWidget*, PageCount> grids_{};
  PageRows pending_;
  std::array<int, PageCount> filled_{};
  bool filling_ = false;
};
