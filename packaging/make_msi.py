#!/usr/bin/env python3
"""Makes the Windows Installer package of a release from the files of its zip.

  make_msi.py STAGE VERSION COMMIT ACTIONS_DLL TEXTS_CPP EPOCH MSI

STAGE is the folder the zip is made of: the package installs its files into the host program's
folder (HOSTDIR) as the zip lays them out. ACTIONS_DLL holds the package's own actions (the
checks, the school's settings, the last word on the vendor's library); TEXTS_CPP is the tools'
text table, where the shortcut's name and description are read in English and French.

The same inputs give the same bytes: every code is derived from the version and the contents
(the upgrade code from nothing, so that every version upgrades every other; the product code
from the version and COMMIT, the commit built, so that two builds of one version from different
commits are two products to Windows Installer, one upgrading the other), the files are
dated EPOCH, and wixl and msibuild run with the clock stopped at EPOCH (faketime), since they
write the time into the package's summary information and its storage.
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
from xml.sax.saxutils import quoteattr

NAME = "modacq_pasco_usblink"
MANUFACTURER = "the modacq_pasco_usblink authors"
NAMESPACE = uuid.uuid5(uuid.NAMESPACE_OID, NAME + " Windows Installer package")
UPGRADE_CODE = uuid.uuid5(NAMESPACE, "upgrade code")
REGISTRY_KEY = r"Software\modacq_pasco_usblink"
# The properties the install's server side takes from the command line or the user-interface
# side in a per-machine install.
SECURE_PROPERTIES = ["HOSTDIR", "CALIBRATION", "CALIBRATORS", "LANGUAGE"]


def guid(name):
    return "{%s}" % str(uuid.uuid5(NAMESPACE, name)).upper()


def text_of(table, name):
    """The English and French texts of the row Text::name of the text table."""
    literal = r'L"(?:[^"\\]|\\.)*"'
    pieces = r"((?:%s\s*)+)" % literal
    row = re.search(r"\{Text::%s,\s*%s,\s*%s\}" % (name, pieces, pieces), table)
    if not row:
        sys.exit("make_msi.py: no row Text::%s in the text table" % name)

    def decoded(group):
        text = "".join(re.findall(r'L"((?:[^"\\]|\\.)*)"', group))
        return re.sub(r'\\(u[0-9A-Fa-f]{4}|.)',
                      lambda m: chr(int(m.group(1)[1:], 16)) if len(m.group(1)) == 5
                      else m.group(1), text)
    return decoded(row.group(1)), decoded(row.group(2))


def identifier(prefix, path):
    """A table key for a file or folder: letters, digits, dots and underscores, unique by path."""
    plain = re.sub(r"[^A-Za-z0-9_.]", "_", path)
    return "%s_%s_%s" % (prefix, plain[:40], hashlib.sha256(path.encode()).hexdigest()[:8])


def wxs_source(files, version, commit, actions, shortcut_names, shortcut_descriptions):
    folders = {}  # folder (relative, "" for HOSTDIR) -> its files
    for path in files:
        folders.setdefault(os.path.dirname(path), []).append(path)
    lines = []
    add = lines.append
    add('<?xml version="1.0" encoding="utf-8"?>')
    add('<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">')
    add('<Product Id="%s" Name="%s %s" Language="1033" Codepage="1252" Version="%s" '
        'Manufacturer="%s" UpgradeCode="{%s}">'
        % (guid("product code %s %s" % (version, commit)), NAME, version, version, MANUFACTURER,
           str(UPGRADE_CODE).upper()))
    add('<Package InstallerVersion="200" Compressed="yes" InstallScope="perMachine" '
        'Manufacturer="%s" Description="%s %s" Comments="The driver, the probe and the window '
        'for a host program\'s folder (HOSTDIR)"/>' % (MANUFACTURER, NAME, version))
    # Refused by the package's own check, in the install's language; the launch condition
    # wixl makes of this message is taken out after.
    add('<MajorUpgrade DowngradeErrorMessage="newer"/>')
    add('<Media Id="1" Cabinet="files.cab" EmbedCab="yes"/>')
    add('<Property Id="ARPNOMODIFY" Value="1"/>')
    for remembered, value_name in (("HOSTDIR_REMEMBERED", "HostDir"),
                                   ("LANGUAGE_REMEMBERED", "Language"),
                                   ("CALIBRATORS_REMEMBERED", "Calibrators")):
        add('<Property Id="%s"><RegistrySearch Id="Search%s" Root="HKLM" Key="%s" Name="%s" '
            'Type="raw"/></Property>' % (remembered, value_name, REGISTRY_KEY, value_name))
    add('<Binary Id="InstallActions" SourceFile=%s/>' % quoteattr(actions))
    add('<CustomAction Id="CheckInstall" BinaryKey="InstallActions" DllEntry="CheckInstall" '
        'Execute="immediate" Return="check"/>')
    add('<CustomAction Id="ApplySchoolSettings" BinaryKey="InstallActions" '
        'DllEntry="ApplySchoolSettings" Execute="deferred" Impersonate="no" Return="check"/>')
    add('<CustomAction Id="TellVendorLibrary" BinaryKey="InstallActions" '
        'DllEntry="TellVendorLibrary" Execute="immediate" Return="check"/>')
    # Each action at its place by number, not Before or After another: wixl places those among
    # the actions written in the source only, and in an order that changes from run to run, so
    # that the package's bytes would too. The checks come before CostFinalize, in a full user
    # interface too (a double-click on the package), before its own CostFinalize gives HOSTDIR
    # a default folder that the install would then take as given; the school's settings right
    # after InstallFiles (4000); the last word after InstallFinalize (6600).
    add('<InstallExecuteSequence>')
    add('<Custom Action="CheckInstall" Sequence="990"/>')
    add('<Custom Action="ApplySchoolSettings" Sequence="4010">'
        'NOT REMOVE~="ALL" AND (CALIBRATION OR CALIBRATORS)</Custom>')
    add('<Custom Action="TellVendorLibrary" Sequence="6610">NOT REMOVE~="ALL"</Custom>')
    add('</InstallExecuteSequence>')
    add('<InstallUISequence><Custom Action="CheckInstall" Sequence="990"/></InstallUISequence>')

    components = []

    def folder_xml(folder, depth):
        for path in sorted(folders.get(folder, [])):
            component = identifier("c", path)
            components.append(component)
            add('<Component Id="%s" Guid="%s"><File Id="%s" Name=%s Source=%s KeyPath="yes"/>'
                '</Component>' % (component, guid("component " + path), identifier("f", path),
                                  quoteattr(os.path.basename(path)),
                                  quoteattr(os.path.join("files", path))))
        for sub in sorted(f for f in folders if f and os.path.dirname(f) == folder):
            add('<Directory Id="%s" Name=%s>' % (identifier("d", sub),
                                                  quoteattr(os.path.basename(sub))))
            folder_xml(sub, depth + 1)
            add('</Directory>')

    # Subfolders without files of their own still lead to those that have.
    for path in list(folders):
        while path:
            path = os.path.dirname(path)
            folders.setdefault(path, [])
    add('<Directory Id="TARGETDIR" Name="SourceDir">')
    add('<Directory Id="HOSTDIR" Name="Host">')
    folder_xml("", 0)
    # What the next versions and the repairs read back: the host's folder, the language and the
    # calibrating group, whose rights they give again.
    components.append("Remembered")
    add('<Component Id="Remembered" Guid="%s">' % guid("component remembered"))
    add('<RegistryValue Root="HKLM" Key="%s" Name="HostDir" Type="string" Value="[HOSTDIR]" '
        'KeyPath="yes"/>' % REGISTRY_KEY)
    for value_name, value in (("Language", "[LANGUAGE]"), ("Calibrators", "[CALIBRATORS]")):
        add('<RegistryValue Root="HKLM" Key="%s" Name="%s" Type="string" Value="%s"/>'
            % (REGISTRY_KEY, value_name, value))
    add('</Component>')
    add('</Directory>')
    add('<Directory Id="ProgramMenuFolder">')
    for language in ("en", "fr"):
        component = "Shortcut_" + language
        components.append(component)
        index = 0 if language == "en" else 1
        add('<Component Id="%s" Guid="%s">' % (component, guid("component shortcut " + language)))
        add('<Shortcut Id="ViewShortcut_%s" Name=%s Description=%s '
            'Target="[HOSTDIR]modacq-view.exe" WorkingDirectory="HOSTDIR"/>'
            % (language, quoteattr(shortcut_names[index]),
               quoteattr(shortcut_descriptions[index])))
        add('<RegistryValue Root="HKLM" Key="%s" Name="Shortcut_%s" Type="integer" Value="1" '
            'KeyPath="yes"/>' % (REGISTRY_KEY, language))
        add('</Component>')
    add('</Directory>')
    add('</Directory>')
    add('<Feature Id="Complete" Level="1">')
    for component in components:
        add('<ComponentRef Id="%s"/>' % component)
    add('</Feature>')
    add('</Product>')
    add('</Wix>')
    return "\n".join(lines) + "\n"


# What wixl cannot say, set in the package's tables after it.
FIXES = [
    # The shortcut in the install's language (LANGUAGE, which CheckInstall always sets).
    "UPDATE `Component` SET `Condition` = 'LANGUAGE=\"fr\"' WHERE `Component` = 'Shortcut_fr'",
    "UPDATE `Component` SET `Condition` = 'NOT LANGUAGE=\"fr\"' WHERE `Component` = 'Shortcut_en'",
    # The older version removed whole before the newer one installs, rather than after.
    "UPDATE `InstallExecuteSequence` SET `Sequence` = 1450 "
    "WHERE `Action` = 'RemoveExistingProducts'",
    "DELETE FROM `LaunchCondition` WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'",
]


def upgrade_fixes(version):
    """A build of the same version from another commit (another product code) replaced in place
    too, rather than installed beside it: the upgraded versions up to this one included (513:
    the features migrated, the maximum included). The row's attributes are part of its key, so
    it is written anew."""
    return ["DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'",
            "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) "
            "VALUES ('{%s}', '%s', 513, 'WIX_UPGRADE_DETECTED')"
            % (str(UPGRADE_CODE).upper(), version)]


def main(stage, version, commit, actions, texts_cpp, epoch, msi):
    epoch = int(epoch)
    with open(texts_cpp, encoding="ascii") as f:
        table = f.read()
    names = text_of(table, "installShortcutName")
    descriptions = text_of(table, "installShortcutDescription")
    files = sorted(os.path.relpath(os.path.join(top, name), stage).replace(os.sep, "/")
                   for top, _, found in os.walk(stage) for name in found)
    with tempfile.TemporaryDirectory() as scratch:
        # The files dated EPOCH, as the cabinet records their dates.
        for path in files:
            target = os.path.join(scratch, "files", path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(stage, path), target)
            os.utime(target, (epoch, epoch))
        shutil.copyfile(actions, os.path.join(scratch, "install_actions.dll"))
        source = wxs_source(files, version, commit, "install_actions.dll", names,
                            descriptions)
        with open(os.path.join(scratch, "package.wxs"), "w", encoding="utf-8") as f:
            f.write(source)
        contents = hashlib.sha256(source.encode())
        for path in files + ["install_actions.dll"]:
            with open(os.path.join(scratch, "files", path) if path in files
                      else os.path.join(scratch, path), "rb") as f:
                contents.update(path.encode() + b"\0" + hashlib.sha256(f.read()).digest())
        package_code = guid("package code %s %s" % (version, contents.hexdigest()))
        # The clock stopped at EPOCH, in UTC whatever the builder's time zone.
        stopped = dict(os.environ, TZ="UTC")
        frozen = ["faketime", "-f", time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(epoch))]
        partial = os.path.join(scratch, "package.msi")

        def run(*command):
            subprocess.run(frozen + list(command), cwd=scratch, env=stopped, check=True)
        run("wixl", "-o", partial, "package.wxs")
        run("msibuild", partial,
            *[part for fix in FIXES + upgrade_fixes(version) for part in ("-q", fix)])
        run("msibuild", partial, "-s", "%s %s" % (NAME, version), MANUFACTURER, "Intel;1033",
            package_code)
        properties = subprocess.run(["msiinfo", "export", partial, "Property"], check=True,
                                    capture_output=True, text=True).stdout
        secure = re.search(r"^SecureCustomProperties\t(.*)$", properties, re.M)
        secured = ";".join(sorted(set(secure.group(1).split(";")) | set(SECURE_PROPERTIES)))
        run("msibuild", partial, "-q",
            "UPDATE `Property` SET `Value` = '%s' WHERE `Property` = 'SecureCustomProperties'"
            % secured)
        shutil.move(partial, msi + ".part")
    os.replace(msi + ".part", msi)


if __name__ == "__main__":
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    main(*sys.argv[1:])
