#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

#include "profile/content_hash.h"

#include "profile/record_tags.h"
#include "profile/store_span.h"
#include "profile/stored_line.h"

namespace aimwright {

// All lines of the current user's profile, in file order. Lines are stored as they are: the
// store never splits, joins, trims, sorts or merges them. Every operation is one pass.
//
// The lines are kept as the file's bytes, as read: one buffer and, per line, where its bytes
// are. A profile in memory costs little more than its file, and a save writes the bytes without
// encoding them again. A line that is set is encoded once, into a second buffer; what it
// replaced is reclaimed in place once there is enough of it. Copies share both buffers until
// one of them changes.
class ProfileStore {
public:
  ProfileStore() = default;
  explicit ProfileStore(const QStringList &lines) { ReplaceAll(lines); }

  // The store of a profile file's bytes (kept as they are): CR LF, LF and CR each end a line; a
  // last line without a line end is a line; one final line end adds no empty line. False (and
  // an empty store) when there are more than `maxLines` lines. `hashOfBytes`, when given, gets
  // HashOfContent(bytes): worked out when first asked for, from the bytes the store keeps as
  // they are (shared, not copied), or at once when the store must change them as it takes them.
  static bool FromFileBytes(QByteArray bytes, qsizetype maxLines, ProfileStore &out,
                            LazyContentHash *hashOfBytes = nullptr);

  // Payloads of the goal's lines of `tag`, first line first.
  QStringList CollectGoalRecords(QStringView tag, QStringView goal) const;
  // Deletes the goal's lines of `tag`; the others keep their order.
  void RemoveGoalRecords(QStringView tag, QStringView goal);
  // Collect, then remove, in the same pass.
  QStringList TakeGoalRecords(QStringView tag, QStringView goal);
  // Deletes every line that has `tag`, whatever its goal.
  void RemoveTaggedLines(QStringView tag);
  void AppendLine(const QString &line);
  void AppendGoalRecord(QStringView tag, QStringView goal, QStringView payload);

  // The shown page's lines. A page takes its lines out of the others when it is shown and they
  // join the others at the end when it is left; meanwhile they follow the others in the file,
  // and the page sets them here at each change. Record operations and walks (Count, Line) see
  // only the others; what a file holds (Lines, FileSize, ForEachFileBytes, ...) sees both.
  // A page begins to hold lines: its ticket, good until the page ends or the store is replaced,
  // so a page that no longer holds the lines can never set them. A page shown again while it
  // holds them (`held` still open) keeps its ticket and lines; another page's lines join the
  // others first.
  quint64 StartPage(quint64 held = 0);
  quint64 OpenPage() const { return pageTicket_; }
  // Sets the lines of the page holding `ticket`; false (nothing changed) for any other ticket.
  bool SetPageLines(quint64 ticket, const QStringList &lines);
  const QStringList &PageLines() const { return pageLines_; }
  // The page holding `ticket` is left: its lines join the others at the end, where the file has
  // them already.
  void EndPage(quint64 ticket);
  // Lines of the file: the others and the page's.
  qsizetype FileLineCount() const { return spans_.size() + pageLines_.size(); }

  // Line access for walks of their own: the lines outside the shown page.
  qsizetype Count() const { return spans_.size(); }
  StoredLine Line(qsizetype index) const;
  QString LineAt(qsizetype index) const { return Line(index).toString(); }
  void SetLine(qsizetype index, const QString &line);
  void InsertLine(qsizetype index, const QString &line);
  void DeleteLine(qsizetype index);
  // Puts lines[k] before the line now at places[k] (Count() for the end); `places` ascending.
  // One pass, however many.
  void InsertLinesAt(const QList<qsizetype> &places, const QStringList &lines);
  // Leaves out the lines at `drop` (ascending) and puts addLines[k] at place addPlaces[k] of the
  // result (ascending); the other lines keep their order. One pass.
  void Splice(const QList<qsizetype> &drop, const QList<qsizetype> &addPlaces,
              const QStringList &addLines);
  void Clear();
  bool IsEmpty() const { return spans_.isEmpty(); }

  // Every line of the file as text, in order, the page's last.
  QStringList Lines() const;
  void ReplaceAll(const QStringList &lines);
  // Takes `other`'s lines (and its buffer); `other` is left empty.
  void Adopt(ProfileStore &&other);

  // Counts every change, so a watcher can tell "maybe changed" without comparing lines.
  quint64 Revision() const { return revision_; }

  // Bytes of the profile file: every line and its CR LF.
  qint64 FileSize() const {
    return qint64(live_) + qint64(wideChars_) + 2 * qint64(spans_.size()) + pageSize_;
  }
  // Lines that begin with one of the eleven tags.
  qsizetype RecordLineCount() const;
  // Why the file could not hold these lines (the first line that is not storable, numbered
  // from `firstNumber`); empty when it can.
  QString NotStorable(qsizetype firstNumber = 1) const;
  // Hands the file's bytes to `put(QByteArrayView)` in order: each line, then CR LF. Only for a
  // store NotStorable() has nothing to say of.
  // Lines that still follow each other, each with its CR LF, in the bytes as read go out as one
  // piece: an unchanged stretch of the file is handed on where it lies, not copied line by line.
  template <typename Put> void ForEachFileBytes(Put put) const {
    static constexpr char kLineEnd[] = "\r\n";
    const char *const file = text_.constData();
    const qsizetype fileSize = text_.size();
    const char *const added = added_.constData();
    const char *run = nullptr;
    qsizetype runSize = 0;
    for (const Span &span : spans_) {
      const char *const bytes = (span.IsAdded() ? added : file) + span.Offset();
      const qsizetype size = span.Size();
      if (!span.IsAdded() && !span.IsWide() && span.Offset() + size + 2 <= fileSize &&
          bytes[size] == '\r' && bytes[size + 1] == '\n') {
        if (run && run + runSize == bytes) {
          runSize += size + 2;
          continue;
        }
        if (run)
          put(QByteArrayView(run, runSize));
        run = bytes;
        runSize = size + 2;
        continue;
      }
      if (run)
        put(QByteArrayView(run, runSize));
      run = nullptr;
      put(QByteArrayView(bytes, size));
      put(QByteArrayView(kLineEnd, 2));
    }
    if (run)
      put(QByteArrayView(run, runSize));
    if (!pageBytes_.isEmpty())
      put(QByteArrayView(pageBytes_));
  }
  // What the buffer holds beyond the lines' bytes; reclaimed once it passes an eighth of them.
  qsizetype SpareBytes() const { return text_.size() + added_.size() - live_; }
  // More bytes than an eighth of the lines' own (and 4 KiB) lie unused.
  bool WorthReclaiming() const { return SpareBytes() > live_ / 8 + 4096; }

  friend bool operator==(const ProfileStore &a, const ProfileStore &b);

  // Deletes the lines for which `drop(StoredLine)` holds; `drop` sees each line once, in store
  // order. One pass that moves each kept line's place once.
  template <typename Drop> void RemoveLinesIf(Drop drop) {
    auto out = spans_.begin();
    qsizetype freed = 0;
    for (auto it = spans_.begin(); it != spans_.end(); ++it) {
      if (!drop(LineOf(*it))) {
        if (out != it)
          *out = *it;
        ++out;
      } else {
        freed += it->Size();
        if (it->IsWide())
          wideChars_ -= wide_.at(it->start).size();
      }
    }
    if (out != spans_.end()) {
      spans_.erase(out, spans_.end());
      Freed(freed);
      ++revision_;
    }
  }

private:
  using Span = store_internal::Span;

  StoredLine LineOf(const Span &span) const;
  QString PageNotStorable(qsizetype firstNumber) const;
  Span Encode(QStringView line);
  void Freed(qsizetype bytes);
  void Reclaim();

  // The file's bytes as read, never written to but by Reclaim, so that a copy of the store (a
  // point to come back to) shares them; lines set since are encoded into added_.
  QByteArray text_;
  QByteArray added_;
  QList<Span> spans_;
  QStringList wide_;        // lines a profile file cannot hold, kept so that a save can name them
  QStringList pageLines_;   // the shown page's
  QByteArray pageBytes_;    // their file bytes, when the file can hold them all
  qint64 pageSize_ = 0;     // their bytes in the file, one a character
  quint64 pageTicket_ = 0;  // of the page holding them, 0 for none
  qsizetype live_ = 0;      // bytes of the lines in text_
  qsizetype wideChars_ = 0; // characters of the wide lines in the store
  quint64 revision_ = 0;
};

} // namespace aimwright
