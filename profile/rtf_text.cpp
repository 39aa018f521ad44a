#include "profile/rtf_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "profile/windows1252.h"

namespace aimwright {

namespace {

// Groups deeper than this share the state of the deepest kept level; they are still counted
// so the braces balance. Real documents stay well below a few dozen levels.
constexpr qsizetype kMaxKeptDepth = 1000;

// Numeric parameters saturate here, far beyond any meaningful value, so arithmetic on them
// can never overflow.
constexpr std::int64_t kParamLimit = 0x7FFFFFFF;

constexpr char16_t kReplacement = 0xFFFD;

// What a control word from kWords does to the output or to the group state; the switch in
// RtfToPlainText handles each value.
enum class Action : std::uint8_t {
  Character,   // emits `ch`
  Destination, // the group holds no visible text
  Unicode,     // \uN
  UnicodeSkip, // \ucN
  Binary,      // \binN
  UnicodePair, // \upr: hide the 8-bit alternative, keep the \ud part
  UnicodePart, // \ud
};

// One kWords entry: the control word's name without its backslash, its action and, for Character,
// the UTF-16 unit it emits (0 otherwise).
struct Word {
  std::string_view name;
  Action action;
  char16_t ch;
};

// Control words with a meaning for the plain text; every other word is ignored.
constexpr Word kWords[] = {
    {"par", Action::Character, u'\n'},
    {"line", Action::Character, u'\n'},
    {"sect", Action::Character, u'\n'},
    {"page", Action::Character, u'\n'},
    {"row", Action::Character, u'\n'},
    {"nestrow", Action::Character, u'\n'},
    {"tab", Action::Character, u'\t'},
    {"cell", Action::Character, u'\t'},
    {"nestcell", Action::Character, u'\t'},
    {"emdash", Action::Character, 0x2014},
    {"endash", Action::Character, 0x2013},
    {"emspace", Action::Character, 0x2003},
    {"enspace", Action::Character, 0x2002},
    {"qmspace", Action::Character, 0x2005},
    {"lquote", Action::Character, 0x2018},
    {"rquote", Action::Character, 0x2019},
    {"ldblquote", Action::Character, 0x201C},
    {"rdblquote", Action::Character, 0x201D},
    {"bullet", Action::Character, 0x2022},
    {"zwj", Action::Character, 0x200D},
    {"zwnj", Action::Character, 0x200C},
    {"ltrmark", Action::Character, 0x200E},
    {"rtlmark", Action::Character, 0x200F},
    {"u", Action::Unicode, 0},
    {"uc", Action::UnicodeSkip, 0},
    {"bin", Action::Binary, 0},
    {"upr", Action::UnicodePair, 0},
    {"ud", Action::UnicodePart, 0},
    // Tables, document properties, pictures, objects, fields' instructions, headers and
    // footers, annotations, list numbering and the like: none of it is body text.
    {"aftncn", Action::Destination, 0},
    {"aftnsep", Action::Destination, 0},
    {"aftnsepc", Action::Destination, 0},
    {"annotation", Action::Destination, 0},
    {"atnauthor", Action::Destination, 0},
    {"atndate", Action::Destination, 0},
    {"atnicn", Action::Destination, 0},
    {"atnid", Action::Destination, 0},
    {"atnparent", Action::Destination, 0},
    {"atnref", Action::Destination, 0},
    {"atntime", Action::Destination, 0},
    {"atrfend", Action::Destination, 0},
    {"atrfstart", Action::Destination, 0},
    {"author", Action::Destination, 0},
    {"background", Action::Destination, 0},
    {"bkmkend", Action::Destination, 0},
    {"bkmkstart", Action::Destination, 0},
    {"blipuid", Action::Destination, 0},
    {"buptim", Action::Destination, 0},
    {"category", Action::Destination, 0},
    {"colorschememapping", Action::Destination, 0},
    {"colortbl", Action::Destination, 0},
    {"comment", Action::Destination, 0},
    {"company", Action::Destination, 0},
    {"creatim", Action::Destination, 0},
    {"datafield", Action::Destination, 0},
    {"datastore", Action::Destination, 0},
    {"defchp", Action::Destination, 0},
    {"defpap", Action::Destination, 0},
    {"do", Action::Destination, 0},
    {"doccomm", Action::Destination, 0},
    {"docvar", Action::Destination, 0},
    {"dptxbxtext", Action::Destination, 0},
    {"ebcend", Action::Destination, 0},
    {"ebcstart", Action::Destination, 0},
    {"factoidname", Action::Destination, 0},
    {"falt", Action::Destination, 0},
    {"fchars", Action::Destination, 0},
    {"ffdeftext", Action::Destination, 0},
    {"ffentrymcr", Action::Destination, 0},
    {"ffexitmcr", Action::Destination, 0},
    {"ffformat", Action::Destination, 0},
    {"ffhelptext", Action::Destination, 0},
    {"ffl", Action::Destination, 0},
    {"ffname", Action::Destination, 0},
    {"ffstattext", Action::Destination, 0},
    {"file", Action::Destination, 0},
    {"filetbl", Action::Destination, 0},
    {"fldinst", Action::Destination, 0},
    {"fldtype", Action::Destination, 0},
    {"fname", Action::Destination, 0},
    {"fontemb", Action::Destination, 0},
    {"fontfile", Action::Destination, 0},
    {"fonttbl", Action::Destination, 0},
    {"footer", Action::Destination, 0},
    {"footerf", Action::Destination, 0},
    {"footerl", Action::Destination, 0},
    {"footerr", Action::Destination, 0},
    {"footnote", Action::Destination, 0},
    {"formfield", Action::Destination, 0},
    {"ftncn", Action::Destination, 0},
    {"ftnsep", Action::Destination, 0},
    {"ftnsepc", Action::Destination, 0},
    {"generator", Action::Destination, 0},
    {"gridtbl", Action::Destination, 0},
    {"header", Action::Destination, 0},
    {"headerf", Action::Destination, 0},
    {"headerl", Action::Destination, 0},
    {"headerr", Action::Destination, 0},
    {"hlfr", Action::Destination, 0},
    {"hlinkbase", Action::Destination, 0},
    {"hlloc", Action::Destination, 0},
    {"hlsrc", Action::Destination, 0},
    {"hsv", Action::Destination, 0},
    {"htmltag", Action::Destination, 0},
    {"info", Action::Destination, 0},
    {"keycode", Action::Destination, 0},
    {"keywords", Action::Destination, 0},
    {"latentstyles", Action::Destination, 0},
    {"lchars", Action::Destination, 0},
    {"levelnumbers", Action::Destination, 0},
    {"leveltext", Action::Destination, 0},
    {"lfolevel", Action::Destination, 0},
    {"linkval", Action::Destination, 0},
    {"list", Action::Destination, 0},
    {"listlevel", Action::Destination, 0},
    {"listname", Action::Destination, 0},
    {"listoverride", Action::Destination, 0},
    {"listoverridetable", Action::Destination, 0},
    {"listpicture", Action::Destination, 0},
    {"liststylename", Action::Destination, 0},
    {"listtable", Action::Destination, 0},
    {"listtext", Action::Destination, 0},
    {"lsdlockedexcept", Action::Destination, 0},
    {"mailmerge", Action::Destination, 0},
    {"manager", Action::Destination, 0},
    {"mmath", Action::Destination, 0},
    {"mmathPict", Action::Destination, 0},
    {"mmathPr", Action::Destination, 0},
    {"moMath", Action::Destination, 0},
    {"moMathPara", Action::Destination, 0},
    {"nesttableprops", Action::Destination, 0},
    {"nextfile", Action::Destination, 0},
    {"nonesttables", Action::Destination, 0},
    {"nonshppict", Action::Destination, 0},
    {"objalias", Action::Destination, 0},
    {"objclass", Action::Destination, 0},
    {"objdata", Action::Destination, 0},
    {"objname", Action::Destination, 0},
    {"objsect", Action::Destination, 0},
    {"objtime", Action::Destination, 0},
    {"oldcprops", Action::Destination, 0},
    {"oldpprops", Action::Destination, 0},
    {"oldsprops", Action::Destination, 0},
    {"oldtprops", Action::Destination, 0},
    {"oleclsid", Action::Destination, 0},
    {"operator", Action::Destination, 0},
    {"panose", Action::Destination, 0},
    {"password", Action::Destination, 0},
    {"passwordhash", Action::Destination, 0},
    {"pgdsc", Action::Destination, 0},
    {"pgdsctbl", Action::Destination, 0},
    {"pgp", Action::Destination, 0},
    {"pgptbl", Action::Destination, 0},
    {"picprop", Action::Destination, 0},
    {"pict", Action::Destination, 0},
    {"pn", Action::Destination, 0},
    {"pnseclvl", Action::Destination, 0},
    {"pntext", Action::Destination, 0},
    {"pntxta", Action::Destination, 0},
    {"pntxtb", Action::Destination, 0},
    {"printim", Action::Destination, 0},
    {"private", Action::Destination, 0},
    {"propname", Action::Destination, 0},
    {"protend", Action::Destination, 0},
    {"protstart", Action::Destination, 0},
    {"protusertbl", Action::Destination, 0},
    {"pxe", Action::Destination, 0},
    {"revtbl", Action::Destination, 0},
    {"revtim", Action::Destination, 0},
    {"rsidtbl", Action::Destination, 0},
    {"rxe", Action::Destination, 0},
    {"shp", Action::Destination, 0},
    {"shpgrp", Action::Destination, 0},
    {"shpinst", Action::Destination, 0},
    {"shppict", Action::Destination, 0},
    {"shprslt", Action::Destination, 0},
    {"shptxt", Action::Destination, 0},
    {"sn", Action::Destination, 0},
    {"sp", Action::Destination, 0},
    {"staticval", Action::Destination, 0},
    {"stylesheet", Action::Destination, 0},
    {"subject", Action::Destination, 0},
    {"sv", Action::Destination, 0},
    {"tc", Action::Destination, 0},
    {"template", Action::Destination, 0},
    {"themedata", Action::Destination, 0},
    {"title", Action::Destination, 0},
    {"txe", Action::Destination, 0},
    {"userprops", Action::Destination, 0},
    {"wgrffmtfilter", Action::Destination, 0},
    {"windowcaption", Action::Destination, 0},
    {"writereservation", Action::Destination, 0},
    {"writereservhash", Action::Destination, 0},
    {"xe", Action::Destination, 0},
    {"xform", Action::Destination, 0},
    {"xmlattrname", Action::Destination, 0},
    {"xmlattrvalue", Action::Destination, 0},
    {"xmlclose", Action::Destination, 0},
    {"xmlname", Action::Destination, 0},
    {"xmlnstbl", Action::Destination, 0},
    {"xmlopen", Action::Destination, 0},
};

const Word *FindWord(std::string_view name) {
  // The table is copied and sorted once, on the first call, so kWords may stay in any order. Names
  // compare byte by byte and are case sensitive, so "Par" finds nothing.
  static const auto sorted = [] {
    std::array<Word, std::size(kWords)> words{};
    std::copy(std::begin(kWords), std::end(kWords), words.begin());
    std::sort(words.begin(), words.end(),
              [](const Word &a, const Word &b) { return a.name < b.name; });
    return words;
  }();
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                                   [](const Word &w, std::string_view n) { return w.name < n; });
  // The pointer refers into the static copy and stays valid for the rest of the program.
  return (it != sorted.end() && it->name == name) ? &*it : nullptr;
}

bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Value of one hex digit in either case, or -1, which ends a \'hh escape early.
int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Where the "{\rtf" starts, or -1.
qsizetype RtfStart(const QByteArray &bytes) {
  qsizetype i = 0;
  // Only a UTF-8 byte-order mark at the very start is skipped, then ASCII blanks. For example, a
  // BOM, two spaces and "{\rtf1" return 5. Empty input returns -1.
  if (bytes.startsWith("\xEF\xBB\xBF"))
    i = 3;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v')
      break;
    ++i;
  }
  return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf") ? i : -1;
}

// Why a group shows no text: not at all hidden, hidden as the 8-bit half of \upr (which its
// \ud part lifts again), or dropped outright.
enum class Hidden : std::uint8_t { No, UnicodePairAlternative, Yes };

struct GroupState {
  std::int64_t unicodeSkip = 1; // \ucN: fallback characters after each \uN
  Hidden hidden = Hidden::No;
};

// Collects the text: runs of 8-bit bytes are decoded in one go, and a high surrogate from
// \uN waits for its low half so that only well-formed pairs reach the text.
class TextSink {
public:
  explicit TextSink(QString &text) : text_(text) {}

  // Byte and CodePoint each flush the other kind of pending data first, so at most one of bytes_
  // and highSurrogate_ is pending at a time and the text keeps the source order.
  void Byte(char b) {
    FlushSurrogate();
    bytes_.append(b);
  }

  // A pending high surrogate followed by any ordinary character becomes U+FFFD ahead of it.
  void Char(char16_t c) {
    FlushBytes();
    FlushSurrogate();
    text_.append(QChar(c));
  }

  void CodePoint(std::int64_t cp) {
    FlushBytes();
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      FlushSurrogate();
      highSurrogate_ = static_cast<char16_t>(cp);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      if (highSurrogate_ != 0) {
        text_.append(QChar(highSurrogate_));
        text_.append(QChar(static_cast<char16_t>(cp)));
        highSurrogate_ = 0;
      } else {
        // A low half with nothing held is written as U+FFFD.
        text_.append(QChar(kReplacement));
      }
    } else if (cp >= 0 && cp <= 0xFFFF) {
      Char(static_cast<char16_t>(cp));
    } else if (cp > 0xFFFF && cp <= 0x10FFFF) {
      // Code points above 0xFFFF are written straight away as a surrogate pair, after any held
      // high half is flushed.
      FlushSurrogate();
      const char32_t c = static_cast<char32_t>(cp);
      text_.append(QString::fromUcs4(&c, 1));
    } else {
      // Covers negative values and anything above 0x10FFFF, including the saturated parameter
      // limit.
      Char(kReplacement);
    }
  }

  // Must run after the last input, so that buffered bytes and a dangling high surrogate reach the
  // text.
  void Finish() {
    FlushBytes();
    FlushSurrogate();
  }

private:
  void FlushBytes() {
    if (bytes_.isEmpty())
      return;
    DecodeWindows1252(bytes_, text_);
    bytes_.clear();
  }

  void FlushSurrogate() {
    if (highSurrogate_ == 0)
      return;
    text_.append(QChar(kReplacement));
    highSurrogate_ = 0;
  }

  QString &text_;
  QByteArray bytes_;
  // 0 means no high surrogate is held; a real high surrogate is never 0.
  char16_t highSurrogate_ = 0;
};

} // namespace

bool LooksLikeRtf(const QByteArray &bytes) {
  return RtfStart(bytes) >= 0;
}

bool RtfToPlainText(const QByteArray &bytes, QString &text) {
  // Cleared first, so the text is empty on the false return as well.
  text.clear();
  const qsizetype start = RtfStart(bytes);
  if (start < 0)
    return false;

  // Scanning starts at "{\rtf", so the first byte read is '{' and depth becomes 1 before anything
  // else.
  const char *p = bytes.constData() + start;
  const char *const end = bytes.constData() + bytes.size();

  // stack[d] is the state of nesting level d for d up to kMaxKeptDepth.
  std::vector<GroupState> stack(1);
  qsizetype depth = 0;
  // Fallback characters still to skip after the last \uN.
  std::int64_t pendingSkip = 0;
  TextSink sink(text);

  while (p < end) {
    const unsigned char c = static_cast<unsigned char>(*p);

    if (c == '{') {
      ++p;
      pendingSkip = 0;
      ++depth;
      // Past kMaxKeptDepth only the depth grows, so the stack never holds more than kMaxKeptDepth
      // + 1 entries.
      if (depth <= kMaxKeptDepth)
        stack.push_back(stack.back());
      continue;
    }
    if (c == '}') {
      ++p;
      pendingSkip = 0;
      // The test runs before the decrement, so closing a group beyond the limit pops nothing and
      // the stack size stays at depth + 1 for every kept depth. Missing closing braces just let
      // the loop run to the end of the input.
      if (depth <= kMaxKeptDepth)
        stack.pop_back();
      --depth;
      // Whatever follows the document's outermost group (often a NUL) is not part of it.
      if (depth == 0)
        break;
      continue;
    }
    // Raw line ends in the source are not text, and because they are skipped here they do not use
    // up a pending fallback count.
    if (c == '\r' || c == '\n') {
      ++p;
      continue;
    }

    // The reference is taken fresh on each pass; braces continue the loop before this point, so no
    // push or pop happens while it is in use.
    GroupState &state = stack.back();
    const bool visible = state.hidden == Hidden::No;

    if (c != '\\') {
      ++p;
      // Each plain byte counts as one fallback character to skip, and NUL bytes are never emitted.
      if (pendingSkip > 0) {
        --pendingSkip;
      } else if (visible && c != 0) {
        sink.Byte(static_cast<char>(c));
      }
      continue;
    }

    ++p; // the backslash
    // A lone backslash at the end of the input ends the scan.
    if (p == end)
      break;
    const unsigned char s = static_cast<unsigned char>(*p);

    if (IsLetter(s)) {
      const char *nameBegin = p;
      while (p < end && IsLetter(static_cast<unsigned char>(*p)))
        ++p;
      const std::string_view name(nameBegin, static_cast<std::size_t>(p - nameBegin));

      bool hasParam = false;
      bool negative = false;
      std::int64_t param = 0;
      // A '-' counts as the sign only when a digit follows, so "\foo-" leaves the '-' as text.
      if (p < end && *p == '-' && p + 1 < end && IsDigit(static_cast<unsigned char>(p[1]))) {
        negative = true;
        ++p;
      }
      while (p < end && IsDigit(static_cast<unsigned char>(*p))) {
        hasParam = true;
        param = std::min(param * 10 + (*p - '0'), kParamLimit);
        ++p;
      }
      if (negative)
        param = -param;
      // A single space ends the control word and belongs to it, not to the text.
      if (p < end && *p == ' ')
        ++p;

      const Word *word = FindWord(name);
      // \bin is handled before the fallback check, so its data is skipped even inside a fallback
      // run, where the whole \bin counts as one skipped character. The length is clamped to the
      // bytes left, and a missing or negative parameter skips nothing.
      if (word != nullptr && word->action == Action::Binary) {
        // The data is never text, even as a fallback; skip it without looking at it.
        const std::int64_t length = hasParam ? std::max<std::int64_t>(param, 0) : 0;
        p += std::min<std::int64_t>(length, end - p);
        if (pendingSkip > 0)
          --pendingSkip;
        continue;
      }
      // Any other control word, known or not, counts as one fallback character and is dropped
      // whole, including \par and destinations.
      if (pendingSkip > 0) {
        --pendingSkip;
        continue;
      }
      // Unknown words are ignored, and so are their parameters.
      if (word == nullptr)
        continue;

      switch (word->action) {
      case Action::Character:
        if (visible)
          sink.Char(word->ch);
        break;
      case Action::Destination:
        // Hides this group and, through the copy made on each '{', every group nested in it, until
        // the group closes.
        state.hidden = Hidden::Yes;
        break;
      case Action::UnicodePair:
        // Does not lift a group that is already hidden outright.
        if (state.hidden == Hidden::No)
          state.hidden = Hidden::UnicodePairAlternative;
        break;
      case Action::UnicodePart:
        if (state.hidden == Hidden::UnicodePairAlternative)
          state.hidden = Hidden::No;
        break;
      case Action::UnicodeSkip:
        // No parameter means 1 and a negative one means 0. The count holds for this group and for
        // groups opened inside it.
        state.unicodeSkip = hasParam ? std::max<std::int64_t>(param, 0) : 1;
        break;
      case Action::Unicode:
        if (!hasParam)
          break;
        if (visible) {
          // Writers store code units above 32767 as negative 16-bit numbers.
          const std::int64_t cp = (param < 0 && param >= -32768) ? param + 65536 : param;
          sink.CodePoint(cp);
        }
        pendingSkip = state.unicodeSkip;
        break;
      case Action::Binary:
        break;
      }
      continue;
    }

    ++p; // the control symbol
    // \'hh reads at most two hex digits. With fewer, nothing is emitted, but a pending fallback
    // count still drops by one. Example: \'e9 buffers byte 0xE9 for Windows-1252 decoding.
    if (s == '\'') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && p < end) {
        const int h = HexValue(static_cast<unsigned char>(*p));
        if (h < 0)
          break;
        value = value * 16 + h;
        ++digits;
        ++p;
      }
      if (pendingSkip > 0) {
        --pendingSkip;
      } else if (digits == 2 && visible) {
        sink.Byte(static_cast<char>(value));
      }
      continue;
    }
    // Any other control symbol also counts as one fallback character.
    if (pendingSkip > 0) {
      --pendingSkip;
      continue;
    }
    switch (s) {
    case '\\':
    case '{':
    case '}':
      // Escaped braces and backslashes join the byte run and are decoded like any other ASCII
      // byte.
      if (visible)
        sink.Byte(static_cast<char>(s));
      break;
    case '~':
      if (visible)
        sink.Char(0x00A0);
      break;
    case '-':
      if (visible)
        sink.Char(0x00AD);
      break;
    case '_':
      if (visible)
        sink.Char(0x2011);
      break;
    case '\r':
    case '\n':
      // A backslash before a line end is an old spelling of \par.
      if (visible)
        sink.Char(u'\n');
      break;
    case '*': {
      // "\*" marks a destination a reader may skip; the only one worth keeping is the
      // Unicode half of a \upr pair.
      const std::string_view rest(p, static_cast<std::size_t>(end - p));
      const bool unicodePart = rest.starts_with("\\ud") &&
                               (rest.size() == 3 || !IsLetter(static_cast<unsigned char>(rest[3])));
      if (!unicodePart)
        state.hidden = Hidden::Yes;
      break;
    }
    // Other control symbols, such as \| or \:, add nothing.
    default:
      break;
    }
  }

  // Reached at the outermost '}' or at the end of truncated input; either way, pending bytes and
  // surrogates are flushed.
  sink.Finish();
  return true;
}

QByteArray PlainTextToRtf(const QString &text) {
  static constexpr char kHex[] = "0123456789abcdef";
  QByteArray out;
  out.reserve(text.size() * 2 + 160);
  out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
         "{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}\r\n"
         "\\viewkind4\\uc1\\pard\\f0\\fs16 ";

  // Writes one byte as \'hh with lowercase hex digits.
  const auto appendByte = [&out](unsigned char b) {
    out += "\\'";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  };

  QByteArray encoded;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += static_cast<char>(u);
    } else if (u >= 0x20 && u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x20) {
      appendByte(static_cast<unsigned char>(u));
    } else {
      encoded.clear();
      // When the code page holds the unit, its byte is written as \'hh.
      if (EncodeWindows1252(QStringView(&ch, 1), encoded)) {
        appendByte(static_cast<unsigned char>(encoded.at(0)));
      } else {
        // One \u per UTF-16 code unit, as a signed 16-bit number, with "?" for old readers.
        out += "\\u";
        out += QByteArray::number(static_cast<std::int16_t>(u));
        out += '?';
      }
    }
  }

  // Because of the closing \par, reading this output back yields the text plus "\n": "a" reads
  // back as "a\n".
  out += "\\par\r\n}\r\n";
  return out;
}

} // namespace aimwright
