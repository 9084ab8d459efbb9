; SPDX-License-Identifier: GPL-3.0-or-later
; The installer of the Windows program: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Vardelin, a folder the user may write, so that the program folder's
; log lies beside the program. A Start-menu entry and an uninstaller, listed under the user's
; programs. German throughout, as the program is. Built by scripts/windows.sh (makensis
; -INPUTCHARSET UTF8) with VERSION, STAGE (the program and its licence files), OUTFILE, LICENSE,
; ICON and COPYRIGHT defined.
; A 64-bit installer for the 64-bit program, so that a 64-bit Wine alone runs it too.
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

Name "Vardelin"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vardelin"
InstallDirRegKey HKCU "Software\Vardelin" "InstallDir"
SetCompressor /SOLID lzma
BrandingText "Vardelin ${VERSION}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vardelin"
; The mutex the program holds while it runs (src/app/runningmark.h).
!define RUNNING_MARK "Local\Vardelin.Programm.laeuft"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The GPL grants rights and asks for no acceptance: the page informs, and goes on with "Weiter".
!define MUI_PAGE_HEADER_TEXT "Lizenz"
!define MUI_PAGE_HEADER_SUBTEXT "Die Bedingungen, unter denen Vardelin weitergegeben wird."
!define MUI_LICENSEPAGE_TEXT_TOP "Vardelin ist freie Software unter der GNU General Public License."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Sie müssen dieser Lizenz nicht zustimmen, um Vardelin zu installieren und zu nutzen; sie regelt das Weitergeben und Verändern. Die Lizenz, die Hinweise zu den enthaltenen Teilen anderer (NOTICES.txt) und wo der Quelltext liegt (SOURCE.txt) werden mit installiert."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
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
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "${COPYRIGHT}"

; A running program's file can be neither replaced nor removed: the installer and the uninstaller
; stop before they change anything, and say why (silently with status 2).
!macro REFUSE_WHILE_RUNNING what
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK}") p .r0'
  ${If} $0 != 0
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_ICONSTOP|MB_OK "Vardelin läuft noch. Bitte beenden Sie Vardelin und starten Sie ${what} dann erneut." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro REFUSE_WHILE_RUNNING "die Installation"
FunctionEnd

Function un.onInit
  !insertmacro REFUSE_WHILE_RUNNING "die Deinstallation"
FunctionEnd

Section "Vardelin"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\Vardelin.exe"
  File "${STAGE}\COPYING.txt"
  File "${STAGE}\NOTICES.txt"
  File "${STAGE}\SOURCE.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Vardelin.lnk" "$INSTDIR\Vardelin.exe" "" "$INSTDIR\Vardelin.exe" 0
  WriteRegStr HKCU "Software\Vardelin" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vardelin"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Die Vardelin-Entwickler"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vardelin.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as the list of programs shows it: what the folder holds after the install.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The program and its entries go; the log stays, since it is the user's record.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Vardelin.lnk"
  Delete "$INSTDIR\Vardelin.exe"
  Delete "$INSTDIR\COPYING.txt"
  Delete "$INSTDIR\NOTICES.txt"
  Delete "$INSTDIR\SOURCE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Vardelin"
SectionEnd
