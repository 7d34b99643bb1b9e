// ICC profiles made byte by byte, for the hostile-file checks and the profile fuzz target's seeds: a sound
// matrix-and-curves RGB profile, and the same or other shapes broken in the ways a hostile file may break them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icc {

using Bytes = std::string;

inline void Be16(Bytes& b, unsigned v) {
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
}
inline void Be32(Bytes& b, uint32_t v) {
    Be16(b, v >> 16);
    Be16(b, v & 0xFFFF);
}
inline void Fixed(Bytes& b, double v) {
    Be32(b, static_cast<uint32_t>(static_cast<int32_t>(v * 65536 + (v < 0 ? -0.5 : 0.5))));
}

struct Tag {
    const char* signature;
    Bytes data;
};

inline Bytes Xyz(double x, double y, double z) {
    Bytes b = "XYZ ";
    Be32(b, 0);
    Fixed(b, x);
    Fixed(b, y);
    Fixed(b, z);
    return b;
}

// A curve of `count` entries rising from 0 to 65535 (count 1: a gamma of `gamma`; 0: the identity).
inline Bytes Curve(uint32_t count, double gamma = 2.2) {
    Bytes b = "curv";
    Be32(b, 0);
    Be32(b, count);
    if (count == 1) {
        Be16(b, static_cast<unsigned>(gamma * 256));
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            Be16(b, count > 1 ? static_cast<unsigned>(uint64_t(i) * 65535 / (count - 1)) : 0);
        }
    }
    b.append((4 - b.size() % 4) % 4, '\0');
    return b;
}

// Header, tag table and tags; the size field says `claimedSize` when it is not 0.
inline Bytes Profile(const char* deviceClass, const char* colourSpace, const char* pcs, const std::vector<Tag>& tags,
                     uint32_t version = 0x02100000, uint32_t claimedSize = 0) {
    Bytes table, data;
    uint32_t offset = 128 + 4 + 12 * static_cast<uint32_t>(tags.size());
    for (const Tag& tag : tags) {
        table += Bytes(tag.signature, 4);
        Be32(table, offset + static_cast<uint32_t>(data.size()));
        Be32(table, static_cast<uint32_t>(tag.data.size()));
        data += tag.data;
        data.append((4 - data.size() % 4) % 4, '\0');
    }
    Bytes b;
    const uint32_t size = 128 + 4 + static_cast<uint32_t>(table.size() + data.size());
    Be32(b, claimedSize ? claimedSize : size);
    b += "lcms";
    Be32(b, version);
    b += Bytes(deviceClass, 4);
    b += Bytes(colourSpace, 4);
    b += Bytes(pcs, 4);
    b.append(12, '\0'); // date
    b += "acsp";
    b.append(4 + 4 + 4 + 4 + 8, '\0'); // platform, flags, manufacturer, model, attributes
    Be32(b, 0);                        // perceptual
    Fixed(b, 0.9642);
    Fixed(b, 1.0);
    Fixed(b, 0.8249);
    b.append(4 + 16 + 28, '\0'); // creator, id, reserved
    Be32(b, static_cast<uint32_t>(tags.size()));
    return b + table + data;
}

// A wide-gamut display profile: ProPhoto's colorants (D50), a gamma of 1.8.
inline Bytes WideGamutDisplay(uint32_t curveEntries = 1) {
    return Profile("mntr", "RGB ", "XYZ ",
                   {{"wtpt", Xyz(0.9642, 1.0, 0.8249)},
                    {"rXYZ", Xyz(0.7977, 0.2880, 0.0)},
                    {"gXYZ", Xyz(0.1352, 0.7119, 0.0)},
                    {"bXYZ", Xyz(0.0313, 0.0001, 0.8249)},
                    {"rTRC", Curve(curveEntries, 1.8)},
                    {"gTRC", Curve(curveEntries, 1.8)},
                    {"bTRC", Curve(curveEntries, 1.8)}});
}

// A lut16Type (v2) table: `in` inputs, `out` outputs, `grid` points a side; the table data is cut after
// `keptBytes` of it (all of it when keptBytes is the whole).
inline Bytes Lut16(unsigned in, unsigned out, unsigned grid, size_t keptBytes) {
    Bytes b = "mft2";
    Be32(b, 0);
    b += char(in);
    b += char(out);
    b += char(grid);
    b += '\0';
    for (int i = 0; i < 9; ++i) {
        Fixed(b, i % 4 == 0 ? 1.0 : 0.0); // the identity matrix
    }
    Be16(b, 2); // input table entries
    Be16(b, 2); // output table entries
    Bytes tables;
    for (unsigned i = 0; i < in; ++i) {
        Be16(tables, 0);
        Be16(tables, 65535);
    }
    uint64_t points = 1;
    for (unsigned i = 0; i < in; ++i) {
        points *= grid;
    }
    for (uint64_t i = 0; i < points * out && tables.size() < keptBytes; ++i) {
        Be16(tables, static_cast<unsigned>(i * 4099));
    }
    for (unsigned i = 0; i < out && tables.size() < keptBytes; ++i) {
        Be16(tables, 0);
        Be16(tables, 65535);
    }
    return b + tables.substr(0, keptBytes);
}

// A lutAtoBType (v4) whose element offsets point past the tag.
inline Bytes LutAToBOutOfRange() {
    Bytes b = "mAB ";
    Be32(b, 0);
    b += char(3);
    b += char(3);
    Be16(b, 0);
    Be32(b, 0x7FFFFFF0); // B curves
    Be32(b, 0);          // matrix
    Be32(b, 0x10000);    // M curves
    Be32(b, 0xFFFFFFF0); // CLUT
    Be32(b, 64);         // A curves
    b.append(32, '\x55');
    return b;
}

} // namespace icc
