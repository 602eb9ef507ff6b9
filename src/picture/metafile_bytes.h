// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

namespace zarneko {

// A bounds-checked little-endian view of part of a metafile. Reads past the
// end give zero, so a record that lies about its fields can never make the
// player read outside the file; callers check sizes where a value matters.
class ByteView
{
public:
    ByteView() = default;
    ByteView(const char *data, qint64 size)
        : m_data(data)
        , m_size(data ? qMax<qint64>(0, size) : 0)
    { }
    explicit ByteView(const QByteArray &bytes)
        : ByteView(bytes.constData(), bytes.size())
    { }

    qint64 size() const { return m_size; }
    const char *data() const { return m_data; }
    bool has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    // The part from offset on, at most length bytes, clipped to this view.
    ByteView mid(qint64 offset, qint64 length = -1) const
    {
        if (offset < 0 || offset > m_size)
            return {};
        const qint64 rest = m_size - offset;
        return ByteView(m_data + offset, (length < 0 || length > rest) ? rest : length);
    }

    quint8 u8(qint64 offset) const { return has(offset, 1) ? quint8(m_data[offset]) : 0; }
    quint16 u16(qint64 offset) const { return quint16(u8(offset) | (u8(offset + 1) << 8)); }
    qint16 i16(qint64 offset) const { return qint16(u16(offset)); }
    quint32 u32(qint64 offset) const { return quint32(u16(offset)) | (quint32(u16(offset + 2)) << 16); }
    qint32 i32(qint64 offset) const { return qint32(u32(offset)); }
    float f32(qint64 offset) const
    {
        const quint32 bits = u32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const char *m_data = nullptr;
    qint64 m_size = 0;
};

} // namespace zarneko
