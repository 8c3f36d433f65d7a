/*
 * Supplies the shared groundwork for the sample's routes: reading request bodies, paths and
 * queries, building answers, finding and logging records in the state, and filling the file store.
 * The readers report bad or absent input as an empty text, an empty optional or a discarded value
 * instead of throwing. Lookups return pointers into the state's own containers, null when nothing
 * matches, so they hold only while the caller keeps the lock. SeedFiles draws pictures and builds
 * PDFs in memory, then stores them under folder-and-name keys, the same names FileAddress turns
 * into URLs.
 */
#include "standin/lib/SampleData.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Jobvane::Standin::Sample {

// ---- Helpers ------------------------------------------------------------------------------

std::string Iso(const QDateTime& value) {
    // The text carries no zone mark, so the shift to UTC must come first: 14:30 at UTC+2 becomes
    // 12:30:00. Fractions of a second are dropped.
    return value.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

json ParseBody(const RecordedRequest& request) {
    try {
        // An empty body counts as an object without members, so only malformed text gives the
        // discarded value. Text and Number find no members in a discarded value, so a caller that
        // must tell the two apart has to test for it.
        return request.Body.empty() ? json::object() : json::parse(request.Body);
    } catch (const json::exception&) {
        return json(json::value_t::discarded);
    }
}

std::string Text(const json& body, const char* key) {
    const auto it = body.is_object() ? body.find(key) : body.end();
    // A missing member, a null and a non-string all give an empty text, the same as a member that
    // is really empty.
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<int> ToInt(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    size_t used = 0;
    try {
        const long value = std::stol(text, &used);
        // stol stops at the first character it cannot use, so "12ab" uses 2 of 4 characters and is
        // refused. Leading spaces and a sign count as used and pass.
        if (used != text.size()) return std::nullopt;
        return static_cast<int>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<int> Number(const json& body, const char* key) {
    const auto it = body.is_object() ? body.find(key) : body.end();
    if (it == body.end()) return std::nullopt;
    // A fraction such as 3.0 is not an integer to the JSON library and falls through to no value,
    // as do booleans and null.
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) return ToInt(it->get<std::string>());
    return std::nullopt;
}

std::string Tail(const RecordedRequest& request, const char* prefix) {
    const std::string start = prefix;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. A path that equals the prefix gives an empty text, just like one that does not match.
    return request.Path.rfind(start, 0) == 0 ? PercentDecode(request.Path.substr(start.size())) : std::string();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part,
        // so the result is never empty.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> QueryValues(const std::string& query, const std::string& key) {
    std::vector<std::string> values;
    for (const auto& pair : Split(query, '&')) {
        const auto mark = pair.find('=');
        // Splitting comes before decoding, so an encoded & or = inside a value does not break it.
        // Only the first = separates: "a=b=c" gives "b=c" for a. Repeated keys add their values in
        // order, and a pair without = is skipped.
        if (mark != std::string::npos && PercentDecode(pair.substr(0, mark)) == key)
            values.push_back(PercentDecode(pair.substr(mark + 1)));
    }
    return values;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool Contains(const std::string& haystack, const std::string& lowerNeedle) {
    // Only the haystack is lowered here, so a needle with capitals never matches. An empty needle
    // matches everything.
    return Lower(haystack).find(lowerNeedle) != std::string::npos;
}

Response JsonOf(const json& value) { return Response::Json(value.dump()); }
Response JsonText(const std::string& text) { return Response::Json(json(text).dump()); }
Response Refusal(const std::string& message, int status) { return Response::Text(message, status); }

std::string ColourSpan(const std::string& text, const char* colour) {
    return "<span style=\"color:" + std::string(colour) + "\">" + text + "</span>";
}

// ---- State --------------------------------------------------------------------------------

const SampleUser* SampleData::User(const std::string& id) const {
    // The pointer refers to an element of the vector, so adding or removing users can invalidate
    // it.
    for (const auto& user : Users)
        if (user.Id == id) return &user;
    return nullptr;
}

std::string SampleData::NameOf(const std::string& userId) const {
    const SampleUser* user = User(userId);
    return user ? user->FirstName + " " + user->LastName : std::string();
}

const SampleFacility* SampleData::Facility(int id) const {
    for (const auto& facility : Facilities)
        if (facility.Id == id) return &facility;
    return nullptr;
}

const SampleUnit* SampleData::Unit(int id) const {
    for (const auto& unit : Units)
        if (unit.Id == id) return &unit;
    return nullptr;
}

const json* SampleData::Category(int id) const {
    // A category whose Id is null is passed over, but the member itself must exist, because
    // reading a missing one from a const JSON object is not allowed.
    for (const auto& category : Categories)
        if (category["Id"].is_number_integer() && category["Id"].get<int>() == id) return &category;
    return nullptr;
}

json* SampleData::Entry(int id) {
    // Unlike Category, this has no type test: an Id that is not a number makes get throw.
    for (auto& entry : Directory)
        if (entry["Id"].get<int>() == id) return &entry;
    return nullptr;
}

SampleJobvane* SampleData::Jobvane(int id) {
    // find is used because the map's operator[] would create an empty work order for an unknown
    // id.
    const auto it = Jobvanes.find(id);
    return it == Jobvanes.end() ? nullptr : &it->second;
}

std::string SampleData::FileAddress(const RecordedRequest& request, const std::string& name) const {
    // Echoing the Host header gives the client an address it has just used successfully, port
    // included. The fallback has no port.
    const std::string host = request.Header("Host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host) + StandinServer::ApiPrefix + FilesPrefix + name;
}

void SampleData::AddLog(SampleJobvane& jobvane, const std::string& by, std::vector<json> changes,
                        const std::string& description) {
    // SpareNumber is taken before the record is appended, so a work order's first record gets 1
    // and the next 2.
    json record = {{"OptionalDate", nullptr},
                   {"ChangedBy", by},
                   {"CreatedOn", Iso(QDateTime::currentDateTimeUtc())},
                   {"SpareValue", nullptr},
                   {"Changes", json::array()},
                   {"Description", description},
                   {"SpareNumber", static_cast<int>(jobvane.Log.size()) + 1},
                   {"SpareOptionalNumber", nullptr}};
    for (auto& change : changes)
        record["Changes"].push_back(std::move(change));
    jobvane.Log.push_back(record);
    // This is a second copy, so a later edit to a record in Log does not show here.
    jobvane.Detail["LatestLogRecord"] = record;
}

void SampleData::AddActivity(json entry) { Activities.insert(Activities.begin(), std::move(entry)); }

// ---- Pictures -----------------------------------------------------------------------------
// Small real images, drawn at start-up so the sample needs no files of its own: a room with a
// window and a floor in one of a few colour schemes, or a portrait silhouette.

namespace {

std::string Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save, for instance without a plug-in for the format, gives an empty text, which
    // Picture takes as its signal to fall back to PNG.
    if (!image.save(&buffer, format, 85)) return {};
    return bytes.toStdString();
}

// JPEG when the image plug-in is there, PNG (built into Qt) otherwise.
StoredFile Picture(const QImage& image) {
    std::string bytes = Encode(image, "JPG");
    if (!bytes.empty()) return {"image/jpeg", std::move(bytes)};
    return {"image/png", Encode(image, "PNG")};
}

QImage Room(int scheme) {
    static const QColor walls[] = {QColor(0xd9, 0xc8, 0xa9), QColor(0xb8, 0xcf, 0xd9), QColor(0xe3, 0xd5, 0xe8),
                                   QColor(0xc9, 0xd9, 0xb8), QColor(0xe8, 0xc3, 0xb0), QColor(0xcc, 0xcc, 0xcc)};
    // The remainder wraps larger scheme numbers round the six colours; a negative one would index
    // outside the array.
    const QColor wall = walls[scheme % 6];
    QImage image(480, 360, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient light(0, 0, 480, 360);
    light.setColorAt(0, wall.lighter(115));
    light.setColorAt(1, wall.darker(115));
    p.fillRect(image.rect(), light);
    p.fillRect(QRect(0, 250, 480, 110), wall.darker(160));
    p.setPen(QPen(QColor(0xf5, 0xf5, 0xf5), 8));
    p.setBrush(QColor(0x9c, 0xc9, 0xf0));
    // The window moves right by 20 pixels per scheme. At scheme 5 it spans x 160 to 310 and
    // reaches under the brown rectangle at 300, which is painted later and covers the overlap.
    p.drawRect(60 + scheme * 20, 50, 150, 120);
    p.drawLine(135 + scheme * 20, 50, 135 + scheme * 20, 170);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6b, 0x4f, 0x3a));
    p.drawRect(300, 140, 110, 150);
    p.setBrush(QColor(0xd4, 0xaf, 0x37));
    p.drawEllipse(QPointF(390, 220), 6, 6);
    // A stain, a crack or a puddle: the reason for the work order.
    p.setBrush(QColor(0x5a, 0x4a, 0x30, 110));
    // The brush is partly transparent, so the floor shows through. The ellipse spans y 272 to 308,
    // below the floor's upper edge at 250.
    p.drawEllipse(QPointF(240 + 15 * scheme, 290), 60, 18);
    return image;
}

QImage Portrait(int scheme) {
    static const QColor backgrounds[] = {QColor(0x34, 0x78, 0xf6), QColor(0x57, 0xb1, 0x5c), QColor(0xf5, 0xa3, 0x54),
                                         QColor(0xec, 0x4a, 0x5e)};
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), backgrounds[scheme % 4]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    p.drawEllipse(QPointF(100, 78), 38, 42);
    QPainterPath shoulders;
    // The ellipse is centred on the bottom edge, so only its upper half shows, from y 138 down.
    shoulders.addEllipse(QPointF(100, 200), 80, 62);
    p.drawPath(shoulders);
    return image;
}

QImage Document() {
    QImage image(300, 400, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 3));
    // The step of 28 leaves remainder 1 when divided by 3, so every third line is short: 60 is
    // short, 88 and 116 are long, 144 is short again.
    for (int y = 60; y < 360; y += 28)
        p.drawLine(30, y, y % 3 == 0 ? 200 : 270, y);
    p.setPen(QPen(QColor(0x34, 0x78, 0xf6), 4));
    p.drawRect(20, 20, 260, 360);
    return image;
}

// A one-page PDF the system's viewer can open, with the entry's document title in it.
std::string Pdf(const std::string& title) {
    // The title sits inside a PDF string in parentheses, so it must contain no backslash or
    // unbalanced parenthesis.
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + title + ") Tj ET";
    // An object's number is its place in this list plus one, and references such as "2 0 R" rely
    // on that, so reordering breaks the links.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
        ">>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The cross-reference table needs the byte where each object starts, so the offset is
        // noted before appending. The first is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t table = pdf.size();
    // The count is one above the number of objects because entry 0, the head of the free list, is
    // included.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[24];
        // The format requires entries of exactly 20 bytes: ten digits, a space, five digits, a
        // space, the letter, a space and the newline.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(table) + "\n%%EOF\n";
    return pdf;
}

} // namespace

void SeedFiles(SampleData& data) {
    for (int i = 0; i < 6; ++i) {
        StoredFile room = Picture(Room(i));
        // The extension follows the format Picture managed to write, so the stored name may end in
        // .jpg or .png and other code cannot assume either. It is read before the file is moved
        // into the map.
        const std::string extension = room.ContentType == "image/jpeg" ? ".jpg" : ".png";
        data.Files[std::string(PhotoFolder) + "sample-" + std::to_string(i + 1) + extension] = std::move(room);
    }
    for (int i = 0; i < 4; ++i) {
        StoredFile face = Picture(Portrait(i));
        const std::string extension = face.ContentType == "image/jpeg" ? ".jpg" : ".png";
        data.Files[std::string(ProfileFolder) + "portrait-" + std::to_string(i + 1) + extension] = std::move(face);
    }
    data.Files[std::string(AttachmentFolder) + "certificate-of-insurance.pdf"] = {"application/pdf",
                                                                                  Pdf("Certificate of insurance")};
    data.Files[std::string(AttachmentFolder) + "service-agreement.pdf"] = {"application/pdf", Pdf("Service agreement")};
    data.Files[std::string(AttachmentFolder) + "w9-form.pdf"] = {"application/pdf", Pdf("Form W-9")};
    StoredFile scan = Picture(Document());
    // Reading the content type in the same statement as the move works because std::move is only a
    // cast; the contents leave when the assignment itself runs, after the key is built.
    data.Files[std::string(AttachmentFolder) + "license-scan" + (scan.ContentType == "image/jpeg" ? ".jpg" : ".png")] =
        std::move(scan);
}

} // namespace Jobvane::Standin::Sample
