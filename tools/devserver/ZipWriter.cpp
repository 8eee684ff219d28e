/*
 * Builds a ZIP archive in memory, with headers that can be made to disagree with the data. Both
 * ways of adding an entry end in writeEntry, which appends the local header and data to one buffer
 * and the matching directory record to another. finish joins the two and adds the end record.
 * Sizes and offsets are 32-bit fields, so an archive has to stay below 4 GiB.
 */
#include "tools/devserver/ZipWriter.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace devserver {

namespace {

void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

std::string deflated(const std::string& data) {
    z_stream stream{};
    // Negative window bits give a raw deflate stream without the zlib header and checksum, as ZIP
    // method 8 requires.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // With room for the worst case, one deflate call with Z_FINISH completes the stream.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Fixed time stamp (1 Jan 2020): fixtures are the same bytes on every build.
constexpr std::uint32_t kDosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5, and the day fills the low bits: 40, 1 and 1
// give 0x5021.
constexpr std::uint32_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;

} // namespace

void ZipWriter::add(std::string name, std::string data, bool deflate) {
    Entry entry;
    entry.name = std::move(name);
    entry.data = std::move(data);
    entry.deflate = deflate;
    add(std::move(entry));
}

void ZipWriter::add(Entry entry) {
    // ZIP checksums cover the uncompressed bytes, so this runs on the data before compression.
    std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size())));
    std::string stored = entry.deflate ? deflated(entry.data) : entry.data;
    writeEntry(entry, stored, crc, entry.data.size());
}

void ZipWriter::addZeros(std::string name, std::uint64_t size) {
    // After a full flush the compressor forgets what came before, so every megabyte of zeros
    // compresses to the same block: one block, repeated, then an empty final block.
    constexpr std::size_t kChunk = 1 << 20;
    const std::string zeros(kChunk, '\0');
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    std::string block(deflateBound(&stream, kChunk) + 64, '\0');
    auto run = [&](std::size_t length, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(length);
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        deflate(&stream, flush);
        return block.substr(0, block.size() - stream.avail_out);
    };
    // Both runs share one stream, and the finishing run must come last. For 2.5 MiB the full block
    // is repeated twice and the tail holds the remaining 524288 zeros.
    const std::string full = run(kChunk, Z_FULL_FLUSH);
    const std::string tail = run(static_cast<std::size_t>(size % kChunk), Z_FINISH);
    deflateEnd(&stream);
    const uLong chunkCrc = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), kChunk);
    uLong crc = 0;
    std::string out;
    for (std::uint64_t i = 0; i < size / kChunk; ++i) {
        out += full;
        // Works out the checksum of the joined data from the two checksums and the second length,
        // so the zeros are never produced in full. Starting from 0, the checksum of no data, makes
        // the first round correct.
        crc = crc32_combine(crc, chunkCrc, kChunk);
    }
    out += tail;
    crc = crc32_combine(
        crc, crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(size % kChunk)),
        static_cast<z_off_t>(size % kChunk));
    Entry entry;
    entry.name = std::move(name);
    entry.deflate = true;
    writeEntry(entry, out, static_cast<std::uint32_t>(crc), size);
}

void ZipWriter::writeEntry(const Entry& entry, const std::string& stored, std::uint32_t crc,
                           std::uint64_t realSize) {
    // Taken before anything is appended, because the directory record must point at the start of
    // this local header.
    const std::uint32_t offset = static_cast<std::uint32_t>(m_out.size());
    const std::uint32_t method = entry.deflate ? 8 : 0;
    // A declared size replaces the real one in both headers, while the stored bytes and checksum
    // stay true to the data.
    const std::uint32_t size = entry.declaredSize.value_or(static_cast<std::uint32_t>(realSize));
    const std::uint32_t compressed =
        entry.declaredCompressedSize.value_or(static_cast<std::uint32_t>(stored.size()));
    // Names are UTF-8 (flag bit 11).
    const std::uint32_t flags = 0x0800;

    put32(m_out, 0x04034b50);
    put16(m_out, 20);
    put16(m_out, flags);
    put16(m_out, method);
    put16(m_out, kDosTime);
    put16(m_out, kDosDate);
    put32(m_out, crc);
    put32(m_out, compressed);
    put32(m_out, size);
    put16(m_out, static_cast<std::uint32_t>(entry.name.size()));
    put16(m_out, 0);
    m_out += entry.name;
    m_out += stored;

    put32(m_central, 0x02014b50);
    put16(m_central, (3 << 8) | 20); // made on Unix: the external attributes hold a mode
    put16(m_central, 20);
    put16(m_central, flags);
    put16(m_central, method);
    put16(m_central, kDosTime);
    put16(m_central, kDosDate);
    put32(m_central, crc);
    put32(m_central, compressed);
    put32(m_central, size);
    put16(m_central, static_cast<std::uint32_t>(entry.name.size()));
    put16(m_central, 0);
    put16(m_central, 0);
    put16(m_central, 0);
    put16(m_central, 0);
    // The Unix mode fills the upper 16 bits: 0120777 is 0xA1FF and becomes 0xA1FF0000.
    put32(m_central, entry.mode << 16);
    put32(m_central, offset);
    m_central += entry.name;
    ++m_count;
}

std::string ZipWriter::finish() {
    // Working on a copy leaves the buffers unchanged, so more entries can be added and finish
    // called again.
    std::string archive = m_out;
    const std::uint32_t centralOffset = static_cast<std::uint32_t>(archive.size());
    archive += m_central;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    // The count appears twice, for this disk and for the whole archive. The field has 16 bits, so
    // it can express at most 65535 entries.
    put16(archive, static_cast<std::uint32_t>(m_count));
    put16(archive, static_cast<std::uint32_t>(m_count));
    put32(archive, static_cast<std::uint32_t>(m_central.size()));
    put32(archive, centralOffset);
    put16(archive, 0);
    return archive;
}

} // namespace devserver
