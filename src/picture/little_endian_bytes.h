// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/decode_error.h"

#include <QByteArrayView>
#include <QtGlobal>

namespace zarneko {

// Bounds-checked reads of little-endian fields. Every read outside the bytes
// throws DecodeFault::Truncated, so a short file can never be read past its end.
class LittleEndianBytes
{
public:
    explicit LittleEndianBytes(QByteArrayView bytes)
        : m_bytes(bytes)
    { }

    qint64 size() const { return m_bytes.size(); }
    bool contains(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
    }
    QByteArrayView slice(qint64 offset, qint64 length) const
    {
        require(offset, length);
        return m_bytes.sliced(offset, length);
    }
    quint8 u8(qint64 offset) const
    {
        require(offset, 1);
        return byteAt(offset);
    }
    quint16 u16(qint64 offset) const
    {
        require(offset, 2);
        return quint16(byteAt(offset) | byteAt(offset + 1) << 8);
    }
    quint32 u32(qint64 offset) const
    {
        require(offset, 4);
        return quint32(byteAt(offset)) | quint32(byteAt(offset + 1)) << 8 | quint32(byteAt(offset + 2)) << 16
            | quint32(byteAt(offset + 3)) << 24;
    }
    qint32 i32(qint64 offset) const { return qint32(u32(offset)); }

private:
    void require(qint64 offset, qint64 length) const
    {
        if (!contains(offset, length))
            throwTruncated();
    }
    quint8 byteAt(qint64 offset) const { return quint8(m_bytes[offset]); }

    QByteArrayView m_bytes;
};

} // namespace zarneko
