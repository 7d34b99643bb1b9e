@echo off
rem Removes, for the user who runs it, what the "Option" window of Zil Picture Viewer wrote into the registry,
rem and nothing else: the viewer's own keys, its name in the list of each picture type's programs, its entry
rem among the registered applications and, where Windows 7 let it set them, the picture types' defaults that
rem still name it. A list or an extension key left empty by that is removed too. Needs no administrator rights.
setlocal EnableExtensions EnableDelayedExpansion
set "classes=HKEY_CURRENT_USER\Software\Classes"
set "class=ZilPictureViewer.Picture"
set "types=bmp gif jpg png tga ico pcx tif dds psd"

for %%t in (%types%) do call :type "%classes%\.%%t"
reg delete "HKEY_CURRENT_USER\Software\RegisteredApplications" /v "Zil Picture Viewer" /f >nul 2>&1
call :removeIfEmpty "HKEY_CURRENT_USER\Software\RegisteredApplications"
reg delete "%classes%\%class%" /f >nul 2>&1
reg delete "HKEY_CURRENT_USER\Software\ZilPictureViewer" /f >nul 2>&1

echo The file associations of Zil Picture Viewer are removed for this user.
pause
exit /b 0

rem One picture type's key: the viewer in its list of programs, and its default where that names the viewer.
:type
reg delete "%~1\OpenWithProgids" /v "%class%" /f >nul 2>&1
call :removeIfEmpty "%~1\OpenWithProgids"
rem Its line reads: name, type, data; the name "(Default)" is one word or, in some languages, two or three.
set ours=
for /f "tokens=1-5" %%a in ('reg query "%~1" /ve 2^>nul') do (
    if "%%c"=="%class%" set ours=1
    if "%%d"=="%class%" set ours=1
    if "%%e"=="%class%" set ours=1
)
if defined ours reg delete "%~1" /ve /f >nul 2>&1
call :removeIfEmpty "%~1"
goto :eof

rem Removes the key when it holds no value and no key: every line that reg prints of it but its own name is one.
:removeIfEmpty
set found=
for /f "delims=" %%l in ('reg query "%~1" 2^>nul') do (
    set "line=%%l"
    if /i not "!line!"=="%~1" set found=1
)
if not defined found reg delete "%~1" /f >nul 2>&1
goto :eof
