#!/bin/bash
# Sourced after wine_sandbox.sh: gives the prefix the network adapters of an
# XP machine (a LAN card, a wireless card and PPPoE), so that the Advanced tab
# has adapters to list. HKLM\System is shared by 32 and 64-bit programs;
# NetworkCards lies under Software, which the 32-bit program sees in Wow6432Node.
plant_adapter() {
    local guid=$1 name=$2 card=$3 number=$4
    wine reg add "HKLM\\System\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\$guid" \
        /v EnableDHCP /t REG_DWORD /d 1 /f
    local connection="HKLM\\System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\$guid\\Connection"
    wine reg add "$connection" /v Name /d "$name" /f
    wine reg add "$connection" /v PnpInstanceID /d 'PCI\VEN_8086&DEV_1229' /f
    local cards="HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\$number"
    wine reg add "$cards" /v ServiceName /d "$guid" /f /reg:32
    wine reg add "$cards" /v Description /d "$card" /f /reg:32
}
{
    lan='{6A5A2C1E-3D3B-4B8C-9A51-1E1C0C7E5A01}'
    wireless='{0C9B7F42-8E19-4F0A-B6D2-7A3C51E2D9B4}'
    plant_adapter "$lan" "Local Area Connection" "Intel(R) PRO/100 VE Network Connection" 1
    plant_adapter "$wireless" "Wireless Network Connection" "Intel(R) PRO/Wireless 2200BG Network Connection" 2
    wine reg add 'HKLM\System\CurrentControlSet\Services\Tcpip\Linkage' /v Bind /t REG_MULTI_SZ \
        /d "\\Device\\$lan\\0\\Device\\$wireless\\0\\Device\\NdisWanIp" /f
    wineserver -w
} >/dev/null 2>&1
