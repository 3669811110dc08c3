#include "ui/credit_lines.hpp"

namespace {

// The notices and licences of the fonts the game draws with: DejaVu's own, then Noto's and the
// Open Font License it comes under.
constexpr std::string_view fonts_notice =
    "DejaVu Sans: Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a "
    "trademark of Bitstream, Inc. Copyright (c) 2006 by Tavmjong Bah. All Rights Reserved. DejaVu changes"
    " are in public domain.\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of the fonts "
    "accompanying this license (\"Fonts\") and associated documentation files (the \"Font Software\"), to"
    " reproduce and distribute the Font Software, including without limitation the rights to use, copy, "
    "merge, publish, distribute, and/or sell copies of the Font Software, and to permit persons to whom "
    "the Font Software is furnished to do so, subject to the following conditions:\n"
    "The above copyright and trademark notices and this permission notice shall be included in all copies"
    " of one or more of the Font Software typefaces.\n"
    "The Font Software may be modified, altered, or added to, and in particular the designs of glyphs or "
    "characters in the Fonts may be modified and additional glyphs or characters may be added to the "
    "Fonts, only if the fonts are renamed to names not containing either the words \"Bitstream\" or the "
    "word \"Vera\".\n"
    "This License becomes null and void to the extent applicable to Fonts or Font Software that has been "
    "modified and is distributed under the \"Bitstream Vera\" names.\n"
    "The Font Software may be sold as part of a larger software package but no copy of one or more of the"
    " Font Software typefaces may be sold by itself.\n"
    "THE FONT SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING"
    " BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND "
    "NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT. IN NO EVENT SHALL BITSTREAM OR THE "
    "GNOME FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING ANY GENERAL, "
    "SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES, WHETHER IN AN ACTION OF CONTRACT, TORT OR "
    "OTHERWISE, ARISING FROM, OUT OF THE USE OR INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS"
    " IN THE FONT SOFTWARE.\n"
    "Except as contained in this notice, the names of Gnome, the Gnome Foundation, and Bitstream Inc., "
    "shall not be used in advertising or otherwise to promote the sale, use or other dealings in this "
    "Font Software without prior written authorization from the Gnome Foundation or Bitstream Inc., "
    "respectively. For further information, contact: fonts at gnome dot org.\n"
    "Noto Sans CJK (Japanese, Korean, Simplified Chinese): (c) 2014-2021 Adobe (http://www.adobe.com/). "
    "Noto is a trademark of Google Inc. This Font Software is licensed under the SIL Open Font License, "
    "Version 1.1:\n"
    "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007\n"
    "PREAMBLE\n"
    "The goals of the Open Font License (OFL) are to stimulate worldwide development of collaborative "
    "font projects, to support the font creation efforts of academic and linguistic communities, and to "
    "provide a free and open framework in which fonts may be shared and improved in partnership with "
    "others.\n"
    "The OFL allows the licensed fonts to be used, studied, modified and redistributed freely as long as "
    "they are not sold by themselves. The fonts, including any derivative works, can be bundled, "
    "embedded, redistributed and/or sold with any software provided that any reserved names are not used "
    "by derivative works. The fonts and derivatives, however, cannot be released under any other type of "
    "license. The requirement for fonts to remain under this license does not apply to any document "
    "created using the fonts or their derivatives.\n"
    "DEFINITIONS\n"
    "\"Font Software\" refers to the set of files released by the Copyright Holder(s) under this license "
    "and clearly marked as such. This may include source files, build scripts and documentation.\n"
    "\"Reserved Font Name\" refers to any names specified as such after the copyright statement(s).\n"
    "\"Original Version\" refers to the collection of Font Software components as distributed by the "
    "Copyright Holder(s).\n"
    "\"Modified Version\" refers to any derivative made by adding to, deleting, or substituting -- in "
    "part or in whole -- any of the components of the Original Version, by changing formats or by porting"
    " the Font Software to a new environment.\n"
    "\"Author\" refers to any designer, engineer, programmer, technical writer or other person who "
    "contributed to the Font Software.\n"
    "PERMISSION & CONDITIONS\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of the Font Software, "
    "to use, study, copy, merge, embed, modify, redistribute, and sell modified and unmodified copies of "
    "the Font Software, subject to the following conditions:\n"
    "1) Neither the Font Software nor any of its individual components, in Original or Modified Versions,"
    " may be sold by itself.\n"
    "2) Original or Modified Versions of the Font Software may be bundled, redistributed and/or sold with"
    " any software, provided that each copy contains the above copyright notice and this license. These "
    "can be included either as stand-alone text files, human-readable headers or in the appropriate "
    "machine-readable metadata fields within text or binary files as long as those fields can be easily "
    "viewed by the user.\n"
    "3) No Modified Version of the Font Software may use the Reserved Font Name(s) unless explicit "
    "written permission is granted by the corresponding Copyright Holder. This restriction only applies "
    "to the primary font name as presented to the users.\n"
    "4) The name(s) of the Copyright Holder(s) or the Author(s) of the Font Software shall not be used to"
    " promote, endorse or advertise any Modified Version, except to acknowledge the contribution(s) of "
    "the Copyright Holder(s) and the Author(s) or with their explicit written permission.\n"
    "5) The Font Software, modified or unmodified, in part or in whole, must be distributed entirely "
    "under this license, and must not be distributed under any other license. The requirement for fonts "
    "to remain under this license does not apply to any document created using the Font Software.\n"
    "TERMINATION\n"
    "This license becomes null and void if any of the above conditions are not met.\n"
    "DISCLAIMER\n"
    "THE FONT SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING"
    " BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND "
    "NONINFRINGEMENT OF COPYRIGHT, PATENT, TRADEMARK, OR OTHER RIGHT. IN NO EVENT SHALL THE COPYRIGHT "
    "HOLDER BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING ANY GENERAL, SPECIAL, "
    "INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE,"
    " ARISING FROM, OUT OF THE USE OR INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS IN THE "
    "FONT SOFTWARE.";

}  // namespace

// A list of another length does not compile.
const std::array<std::string_view, credit_line_count> credit_lines = std::to_array<std::string_view>({
    "--The Murvelline Series by Vantorel--",
    "",
    "",
    "",
    "",
    "credits_game_by",
    "Quendle Vorsk",
    "",
    "",
    "",
    "",
    "credits_music_by",
    "Pim Ostrander",
    "",
    "credits_writer",
    "Quendle Vorsk",
    "",
    "credits_cover_art",
    "Ilse Marrow",
    "Tobin Fairweather",
    "",
    "credits_trailer",
    "Cato Wrenfield",
    "",
    "---Voice Acting---",
    "Sheriff Hobbert: Quendle Vorsk",
    "Wobblethorn: Bram Tully",
    "Skelvin Quiblet: Odette Vane",
    "Minnarette: Rosalind Pike",
    "Sir Fenwhistle: Hugo Amsel",
    "Kestrom: Nils Barrow",
    "Queen Orvanna: Marguerite Sallow",
    "Pobbel: Wren Quill",
    "Slow Murla: Dorothea Finch",
    "",
    "credits_playtesters",
    "Agnes Holloway",
    "Bastian Reede",
    "Clementine Fosse",
    "Dario Lindqvist",
    "Edda Partridge",
    "Felix Umber",
    "Greta Moll",
    "Hal Ingersby",
    "Iris Tamworth",
    "Jonah Pell",
    "Kit Averill",
    "Lotte Brandvold",
    "",
    "credits_sounds",
    "credits_sounds_attribution0",
    "",
    "credits_sounds_attribution1",
    "",
    "credits_sounds_attribution2",
    "",
    "credits_sounds_attribution3",
    "",
    "credits_sounds_attribution4",
    "",
    "Key bindings: the rebinding service of the Murvelline team",
    "",
    "---Fonts Used---",
    fonts_notice,
});
