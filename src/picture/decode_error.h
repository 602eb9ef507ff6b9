// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

namespace zarneko {

// Why a bitmap or icon could not be decoded. The loader turns it into the
// operator's message for the file's kind.
enum class DecodeFault {
    NotValid, // the bytes are not a picture of this kind, or one we refuse
    Truncated, // the data ends before its header or pixels do
};

struct DecodeError
{
    DecodeFault fault;
};

[[noreturn]] inline void throwNotValid()
{
    throw DecodeError {DecodeFault::NotValid};
}

[[noreturn]] inline void throwTruncated()
{
    throw DecodeError {DecodeFault::Truncated};
}

} // namespace zarneko
