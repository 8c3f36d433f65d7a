/*
 * Turns JSON text into Boost.JSON values and values back into text, with the date-time spelling
 * used on both ways. Writer appends to one string: a value method asks for a comma, appends its
 * text and then sets NeedComma_ for whatever follows. Reading goes through Parse, which returns a
 * value that may be kept, or ParseScratch, which lends one to a callback. Malformed JSON and type
 * mismatches become ReadError, while a date-time text that does not fit gives an invalid QDateTime
 * instead.
 */
#include "core/models/Json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Jobvane::Core::Json {

namespace {

// The three number kinds share one word, since the message is about the JSON type and not how
// Boost.JSON stores it.
const char* KindName(const Value& v) {
    switch (v.kind()) {
    case boost::json::kind::null:
        return "null";
    case boost::json::kind::bool_:
        return "boolean";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_:
        return "number";
    case boost::json::kind::string:
        return "string";
    case boost::json::kind::array:
        return "array";
    case boost::json::kind::object:
        return "object";
    }
    return "value";
}

// Deep enough for anything the back-end sends, shallow enough that a hostile answer cannot
// exhaust the stack of the recursive readers.
constexpr std::size_t MaxDepth = 256;

// Nesting beyond the limit makes the parse itself fail, so both parse functions report it as a
// ReadError.
boost::json::parse_options Options() {
    boost::json::parse_options options;
    options.max_depth = MaxDepth;
    return options;
}

// Copies nothing: the byte array has to outlive the view.
boost::json::string_view View(const QByteArray& text) {
    return {text.constData(), static_cast<std::size_t>(text.size())};
}

// std::to_chars ignores the locale and gives a double its shortest text that reads back to the
// same value. The 32 characters are enough for both uses: 20 for the longest 64-bit integer, 24
// for the longest double.
template <class N> void AppendNumber(std::string& out, N v) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
    out.append(buffer.data(), end);
}

// Digits of a fixed width, for the date-time writer.
void AppendDigits(std::string& out, int value, int width) {
    // Limits width to 4. Filling from the right gives leading zeros: 7 at width 2 becomes "07".
    // The value must not be negative.
    char digits[4];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, static_cast<std::size_t>(width));
}

// Reads exactly `count` digits at text[pos]; false when any of them is not a digit.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value) {
    // Checked before the loop so that text[pos] stays in range. After a failure pos may have
    // moved, so callers give up rather than retry.
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos++];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The escape of a character JSON does not allow bare in a string: a quote, a backslash or a
// control character.
void AppendEscape(std::string& out, unsigned char c) {
    static constexpr char Hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\b':
        out += "\\b";
        break;
    case '\f':
        out += "\\f";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    default:
        out += "\\u00";
        out += Hex[c >> 4];
        out += Hex[c & 0xf];
    }
}

} // namespace

void ThrowTypeError(const char* wanted, const Value& found) {
    throw ReadError(std::string("expected ") + wanted + ", found " + KindName(found));
}

void Writer::Int(std::int64_t v) {
    Comma();
    AppendNumber(Out_, v);
    NeedComma_ = true;
}

void Writer::UInt(std::uint64_t v) {
    Comma();
    AppendNumber(Out_, v);
    NeedComma_ = true;
}

void Writer::Double(double v) {
    // JSON has no spelling for infinity or NaN, so they are written as null.
    if (!std::isfinite(v)) {
        Null();
        return;
    }
    Comma();
    // The search below must begin at this number, because earlier text may hold a '.' or an 'e'
    // (as in true). So 100.0, first written as 100, becomes 100.0, while 1e+22 stays as it is.
    const std::size_t start = Out_.size();
    AppendNumber(Out_, v);
    // A whole number keeps a fraction so that it reads back as a number that is not whole-typed.
    if (Out_.find_first_of(".e", start) == std::string::npos) Out_ += ".0";
    NeedComma_ = true;
}

void Writer::String(const QString& v) {
    // A null string becomes null, an empty one "", so the two remain distinct in the JSON.
    if (v.isNull()) {
        Null();
        return;
    }
    Comma();
    Out_ += '"';
    Escaped(reinterpret_cast<const char16_t*>(v.utf16()), v.size());
    Out_ += '"';
    NeedComma_ = true;
}

void Writer::String(std::string_view utf8) {
    Comma();
    Out_ += '"';
    // Start of the bytes not copied yet. Plain stretches are appended whole: for a"b the loop
    // copies a, then writes the escape, and the append after the loop adds b. Bytes from 0x80 up
    // pass unchanged, so the input must already be UTF-8.
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        Out_.append(utf8.data() + run, i - run);
        run = i + 1;
        AppendEscape(Out_, c);
    }
    Out_.append(utf8.data() + run, utf8.size() - run);
    Out_ += '"';
    NeedComma_ = true;
}

// UTF-16 to escaped UTF-8 in one pass; a lone surrogate becomes U+FFFD.
void Writer::Escaped(const char16_t* text, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            if (c >= 0x20 && c != '"' && c != '\\') {
                Out_ += static_cast<char>(c);
                continue;
            }
            AppendEscape(Out_, static_cast<unsigned char>(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000
            // + (0x3D << 10) + 0x200 = 0x1F600, and the extra step of i skips the second half.
            if (c <= 0xDBFF && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
                ++i;
            } else {
                c = 0xFFFD;
            }
        }
        // The lead byte tells the length, and each later byte carries six bits. U+00E9 becomes C3
        // A9.
        if (c < 0x800) {
            Out_ += static_cast<char>(0xC0 | (c >> 6));
            Out_ += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            Out_ += static_cast<char>(0xE0 | (c >> 12));
            Out_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            Out_ += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            Out_ += static_cast<char>(0xF0 | (c >> 18));
            Out_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            Out_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            Out_ += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// Recurses into arrays and objects, keeping their order. Signed and unsigned integers take
// separate paths so that values above the signed 64-bit range survive.
void Writer::Write(const Value& v) {
    switch (v.kind()) {
    case boost::json::kind::null:
        Null();
        return;
    case boost::json::kind::bool_:
        Bool(v.get_bool());
        return;
    case boost::json::kind::int64:
        Int(v.get_int64());
        return;
    case boost::json::kind::uint64:
        UInt(v.get_uint64());
        return;
    case boost::json::kind::double_:
        Double(v.get_double());
        return;
    case boost::json::kind::string: {
        const auto& s = v.get_string();
        String(std::string_view(s.data(), s.size()));
        return;
    }
    case boost::json::kind::array:
        BeginArray();
        for (const auto& e : v.get_array())
            Write(e);
        EndArray();
        return;
    case boost::json::kind::object:
        BeginObject();
        for (const auto& member : v.get_object()) {
            // The key goes through String for its comma and escaping, which leaves NeedComma_ set;
            // it is cleared after the colon, or the member's value would ask for a comma too.
            String(std::string_view(member.key().data(), member.key().size()));
            Out_ += ':';
            NeedComma_ = false;
            Write(member.value());
        }
        EndObject();
        return;
    }
}

std::string Dump(const Value& value) {
    Writer w;
    w.Write(value);
    return std::move(w.Text());
}

QString WriteDateTime(const QDateTime& value) {
    Writer w;
    WriteDateTime(w, value);
    const std::string& text = w.Text();
    // Without the quotes the writer put round it.
    return QString::fromLatin1(text.data() + 1, static_cast<qsizetype>(text.size()) - 2);
}

void WriteDateTime(Writer& w, const QDateTime& value) {
    // The text carries no zone mark and no milliseconds, so the value is converted to UTC first;
    // ReadDateTime likewise takes a text without a zone as UTC.
    const QDateTime utc = value.isValid() ? value.toUTC() : MinDateTime();
    const QDate date = utc.date();
    const QTime time = utc.time();
    if (date.year() < 1 || date.year() > 9999) {
        // Outside four-digit years Qt's own spelling stands.
        w.String(utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        return;
    }
    std::string text;
    text.reserve(19);
    AppendDigits(text, date.year(), 4);
    text += '-';
    AppendDigits(text, date.month(), 2);
    text += '-';
    AppendDigits(text, date.day(), 2);
    text += 'T';
    AppendDigits(text, time.hour(), 2);
    text += ':';
    AppendDigits(text, time.minute(), 2);
    text += ':';
    AppendDigits(text, time.second(), 2);
    w.String(std::string_view(text));
}

QDateTime ReadDateTime(const QString& text) {
    // Kept in a local because the view passed on points into it.
    const QByteArray bytes = text.toUtf8();
    return ReadDateTime(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The forms the back-end may send: yyyy-MM-dd, T or a space, HH:mm, optionally :ss and a fraction
// of any length (read to the millisecond), optionally Z or an offset +HH:mm, +HHmm. Qt's ISO
// reader does not take them all (seven fraction digits, year 1).
QDateTime ReadDateTime(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    auto at = [&](char c) { return pos < text.size() && text[pos] == c; };
    if (!ReadDigits(text, pos, 4, year) || !at('-')) return {};
    ++pos;
    if (!ReadDigits(text, pos, 2, month) || !at('-')) return {};
    ++pos;
    if (!ReadDigits(text, pos, 2, day) || !(at('T') || at(' '))) return {};
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !at(':')) return {};
    ++pos;
    if (!ReadDigits(text, pos, 2, minute)) return {};
    if (at(':')) {
        ++pos;
        if (!ReadDigits(text, pos, 2, second)) return {};
        if (at('.')) {
            ++pos;
            const std::size_t first = pos;
            // Worth of the next digit in milliseconds. For .1234567 it adds 100, 20 and 3; then
            // scale is 0 and the other digits are consumed without effect. For .5 it gives 500.
            int scale = 100;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                ms += (text[pos] - '0') * scale;
                scale /= 10;
                ++pos;
            }
            // A dot without digits makes the whole text invalid.
            if (pos == first) return {};
        }
    }
    int offsetSeconds = 0;
    if (at('Z')) {
        ++pos;
    } else if (at('+') || at('-')) {
        const bool behind = text[pos] == '-';
        ++pos;
        int hours = 0, minutes = 0;
        if (!ReadDigits(text, pos, 2, hours)) return {};
        if (at(':')) ++pos;
        if (!ReadDigits(text, pos, 2, minutes)) return {};
        offsetSeconds = (hours * 60 + minutes) * 60;
        if (behind) offsetSeconds = -offsetSeconds;
    }
    // Anything left over, such as a second zone mark, rejects the text.
    if (pos != text.size()) return {};
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    // ReadDigits checks digits, not ranges, so 2023-02-30 or 24:00 is turned down here.
    if (!date.isValid() || !time.isValid()) return {};
    QDateTime result(date, time, Qt::UTC);
    // The offset is subtracted to reach UTC: 10:00+02:00 gives 7200 seconds and becomes 08:00.
    return offsetSeconds == 0 ? result : result.addSecs(-offsetSeconds);
}

QDateTime MinDateTime() {
    // Built once, at the first call; later calls return copies of it.
    static const QDateTime min(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return min;
}

void TextOrNumber::Read(const Value& j, QString& v) {
    if (j.is_null()) {
        v = QString();
    } else if (const auto* text = j.if_string()) {
        v = FromUtf8(*text);
    } else {
        // Anything but null and text is kept as its JSON spelling: the number 12 reads as "12",
        // and an array or object as its dumped text.
        v = QString::fromStdString(Dump(j));
    }
}

Value Parse(const QByteArray& text) {
    // The error-code form keeps Boost's own parse exceptions out, so callers see ReadError for bad
    // text.
    boost::system::error_code error;
    Value value = boost::json::parse(View(text), error, {}, Options());
    if (error) throw ReadError(error.message());
    return value;
}

// The value dies when this returns, so the callback has to copy out whatever it keeps.
void ParseScratch(const QByteArray& text, const std::function<void(const Value&)>& read) {
    // Everything the parse makes lives in this arena and goes in one step when the read is done.
    unsigned char buffer[4096];
    // Uses the stack buffer first and takes heap blocks once that is full. It is declared before
    // the value, so it is destroyed after it.
    boost::json::monotonic_resource arena(buffer, sizeof buffer);
    boost::system::error_code error;
    const Value value = boost::json::parse(View(text), error, &arena, Options());
    if (error) throw ReadError(error.message());
    read(value);
}

} // namespace Jobvane::Core::Json
