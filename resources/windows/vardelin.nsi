; SPDX-License-Identifier: GPL-3.0-or-later
; The installer of the Windows program: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Vardelin, a folder the user may write, so that the program folder's
; log lies beside the program. A Start-menu entry and an uninstaller, listed under the user's
; programs. Built by scripts/windows.sh with VERSION, STAGE, OUTFILE and LICENSE defined.
; A 64-bit installer for the 64-bit program, so that a 64-bit Wine alone runs it too.
Target amd64-unicode
!include "MUI2.nsh"

Name "Vardelin"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vardelin"
InstallDirRegKey HKCU "Software\Vardelin" "InstallDir"
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vardelin"

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Vardelin"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Vardelin Installation"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GPL-3.0-or-later"

Section "Vardelin"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\Vardelin.exe"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Vardelin.lnk" "$INSTDIR\Vardelin.exe"
  WriteRegStr HKCU "Software\Vardelin" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vardelin"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Vardelin developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vardelin.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program and its entries go; the log stays, since it is the user's record.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Vardelin.lnk"
  Delete "$INSTDIR\Vardelin.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Vardelin"
SectionEnd
