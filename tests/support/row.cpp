// SPDX-License-Identifier: MIT
#include "support/row.h"

Row secretOf(const FormValues& v)
{
    return {pegOf(v.secret1), pegOf(v.secret2), pegOf(v.secret3), pegOf(v.secret4)};
}

QByteArray toText(const Row& row)
{
    QByteArray text;
    for (const Peg peg : row) {
        if (!text.isEmpty()) {
            text += ", ";
        }
        text += colorNames.at(static_cast<std::size_t>(code(peg)));
    }
    return text;
}
