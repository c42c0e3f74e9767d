"""Reads the version record back out of the Windows executable."""

import os
import unittest

import pefile

EXE = os.environ["VALUE_EXCHANGE_EXE"]
VERSION = os.environ["VALUE_EXCHANGE_VERSION"]  # for example 1.0.0.0
# The machine the build targets: 0x14c (i386, PE32) or 0x8664 (x86-64, PE32+).
MACHINE = int(os.environ["VALUE_EXCHANGE_PE_MACHINE"], 16)


class VersionRecordTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(EXE)

    def test_machine_and_format(self):
        self.assertEqual(hex(self.pe.FILE_HEADER.Machine), hex(MACHINE))
        # 32-bit programs are PE32, 64-bit ones PE32+.
        want_magic = (pefile.OPTIONAL_HEADER_MAGIC_PE
                      if MACHINE == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"]
                      else pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS)
        self.assertEqual(hex(self.pe.OPTIONAL_HEADER.Magic), hex(want_magic))

    def test_fixed_versions(self):
        fields = [int(p) for p in VERSION.split(".")]
        want_ms = fields[0] << 16 | fields[1]
        want_ls = fields[2] << 16 | fields[3]
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS),
                         (want_ms, want_ls))
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS),
                         (want_ms, want_ls))

    def test_strings_for_us_english_unicode(self):
        tables = {}
        for info in self.pe.FileInfo[0]:
            if info.Key == b"StringFileInfo":
                for table in info.StringTable:
                    tables[table.LangID] = table.entries
        self.assertEqual(list(tables), [b"040904B0"])
        strings = tables[b"040904B0"]
        for key, want in [(b"FileVersion", VERSION),
                          (b"ProductVersion", VERSION),
                          (b"ProductName", "value-exchange"),
                          (b"InternalName", "value-exchange"),
                          (b"OriginalFilename", "value-exchange.exe")]:
            with self.subTest(key=key):
                self.assertEqual(strings.get(key, b"").decode(), want)
        self.assertTrue(strings.get(b"FileDescription"))

    def test_translation(self):
        translations = [
            var.entry[b"Translation"]
            for info in self.pe.FileInfo[0] if info.Key == b"VarFileInfo"
            for var in info.Var
        ]
        self.assertEqual(translations, ["0x0409 0x04b0"])


if __name__ == "__main__":
    unittest.main()
