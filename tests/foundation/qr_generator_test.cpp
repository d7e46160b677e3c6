// QR code pictures, read back by a real decoder (zbarimg) from a greyscale file the test writes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/services/Log.h"
#include "foundation/qr/QRGenerator.h"

using Plume::QR::QRCodeGenerator;
using Plume::QR::QRGenerator;
using Level = QRCodeGenerator::ECCLevel;
using Mode = QRCodeGenerator::EncodingMode;

namespace {

// Writes the picture as a binary PGM, top row first, from its red channel.
std::filesystem::path WritePgm(const engine::Texture2D& t, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".pgm");
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << t.width() << " " << t.height() << "\n255\n";
    std::string row(static_cast<size_t>(t.width()), '\0');
    for (int y = t.height() - 1; y >= 0; --y) {
        for (int x = 0; x < t.width(); ++x) row[x] = static_cast<char>(t.GetPixel(x, y).r);
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return path;
}

// The bytes the decoder reads from the picture, or "<none>".
std::string Decode(const engine::Texture2D& t, const std::string& name) {
    const auto path = WritePgm(t, name);
    const std::string cmd = "zbarimg --quiet --raw -Sdisable -Sqrcode.enable -Sbinary '" + path.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        if (::pclose(p) != 0) out = "<none>";
    }
    std::filesystem::remove(path);
    return out;
}

int Modules(int version) { return 17 + 4 * version + 2 * QRCodeGenerator::kQuietZone; }

struct Case {
    const char* name;
    std::string text;
    Level level;
    Mode mode;
    int version;          // the smallest that holds the text
    std::string decoded;  // the bytes in the symbol
};

}  // namespace

TEST(QRGenerator, EncodesEachTextInTheSmallestSymbolItsModeAllows) {
    const std::string latin1Cafe = "caf\xE9";
    const Case cases[] = {
        {"digits", "12345", Level::L, Mode::Numeric, 1, "12345"},
        // 20 characters take 25 alphanumeric places of version 1; as bytes they would need version 2.
        {"upper", "HTTP://PARK.TEST/A1Z", Level::L, Mode::Alphanumeric, 1, "HTTP://PARK.TEST/A1Z"},
        {"lower", "http://park.test/a1z", Level::L, Mode::Byte, 2, "http://park.test/a1z"},
        {"latin1", "caf\xC3\xA9", Level::L, Mode::Byte, 1, latin1Cafe},
        {"chinese", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", Level::L, Mode::Byte, 1,
         "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C"},
        {"levelM", std::string(20, 'x'), Level::M, Mode::Byte, 2, std::string(20, 'x')},
        {"levelQ", std::string(20, 'x'), Level::Q, Mode::Byte, 2, std::string(20, 'x')},
        {"levelH", std::string(20, 'x'), Level::H, Mode::Byte, 3, std::string(20, 'x')},
        {"largest", std::string(2953, 'x'), Level::L, Mode::Byte, 40, std::string(2953, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QRCodeGenerator::ChooseMode(c.text), c.mode);
        auto code = QRCodeGenerator::CreateQrCode(c.text, c.level);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->Version, c.version);
        auto texture = QRGenerator::EncodeString(c.text, engine::Color::black, engine::Color::white, c.level);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), Modules(c.version) * QRGenerator::kPixelsPerModule);
        EXPECT_EQ(texture->height(), texture->width());
        EXPECT_FALSE(texture->mipmaps());
        EXPECT_EQ(Decode(*texture, c.name), c.decoded);
    }
}

TEST(QRGenerator, FiveDigitsAreAVersionOneSymbolOf580Pixels) {
    auto texture = QRGenerator::EncodeString("12345");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 580);
    EXPECT_EQ(texture->height(), 580);
}

TEST(QRGenerator, AnEmptyTextIsAVersionOneSymbol) {
    EXPECT_EQ(QRCodeGenerator::ChooseMode(""), Mode::Numeric);
    auto code = QRCodeGenerator::CreateQrCode("", Level::L);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->Version, 1);
    auto texture = QRGenerator::EncodeString("");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 580);
}

TEST(QRGenerator, ATextBeyondTheLargestSymbolGivesNoPictureAndOneError) {
    engine::LogCapture log;
    EXPECT_EQ(QRGenerator::EncodeString(std::string(2954, 'x')), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // Digits pack tighter, but not without end.
    EXPECT_NE(QRGenerator::EncodeString(std::string(7089, '7')), nullptr);
    EXPECT_EQ(QRGenerator::EncodeString(std::string(7090, '7')), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST(QRGenerator, DrawsInTheGivenColoursWithTheFirstRowAtTheTop) {
    const engine::Color dark(0.5f, 0, 0), light(1, 1, 0);
    auto texture = QRGenerator::EncodeString("12345", dark, light);
    ASSERT_NE(texture, nullptr);
    const int side = texture->height();
    const int px = QRGenerator::kPixelsPerModule;
    // The centre pixel of module (row, column), rows counted from the top.
    auto at = [&](int r, int k) { return texture->GetPixel(px * k + px / 2, side - px * r - px / 2); };
    const auto d = engine::Color32::From(dark), l = engine::Color32::From(light);
    EXPECT_EQ(at(0, 0), l);  // the quiet zone
    const int q = QRCodeGenerator::kQuietZone, n = 21;
    // Finder patterns at the top left, top right and bottom left: dark rings, a light ring, a dark core.
    for (auto [r0, k0] : {std::pair{q, q}, std::pair{q, q + n - 7}, std::pair{q + n - 7, q}}) {
        SCOPED_TRACE(std::to_string(r0) + "," + std::to_string(k0));
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(at(r0, k0 + i), d);
            EXPECT_EQ(at(r0 + 6, k0 + i), d);
        }
        EXPECT_EQ(at(r0 + 1, k0 + 1), l);
        EXPECT_EQ(at(r0 + 3, k0 + 3), d);
    }
    // The dark module sits beside the bottom-left finder, which is how a picture stored upside
    // down would show itself.
    EXPECT_EQ(at(q + n - 8, q + 8), d);
    // Every block of 20 x 20 pixels is one colour.
    for (int y = 0; y < side; y += 7) {
        for (int x = 0; x < side; x += 7) {
            const auto c = texture->GetPixel(x, y);
            ASSERT_TRUE(c == d || c == l);
            ASSERT_EQ(c, texture->GetPixel(x - x % px, y - y % px));
        }
    }
}
