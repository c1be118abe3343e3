# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for kelvane-calc: its subcommands, their options, and the
# values an option or a unit word takes. Kept to the program's --help by the
# completion test in cli/tests.

# The unit names CIA knows, as "kelvane-calc cia --help" lists them; the
# Flow and Velocity lines describe a unit per a time unit and list none.
function __kelvane_calc_cia_units
    kelvane-calc cia --help 2>/dev/null | string match -r '^  [A-Za-z]+: .*' | string match -v -r ' per ' | string replace -r '^  [A-Za-z]+: ' '' | string split ' '
end

# The words after the subcommand path that are no option nor an option's value.
function __kelvane_calc_positionals
    set -l words (commandline -opc)
    set -e words[1]
    set -l count 0
    set -l skip 0
    for word in $words
        if test $skip = 1
            set skip 0
            continue
        end
        switch $word
            case --lock --video --length --size --audio-streams --audio-format --audio-bitrate --fps \
                --length-max --size-max --to --begin --interval --chapters --decimals --format -o --output
                set skip 1
            case 'bbc' 'brc' 'cia' 'cpg' 'pqr' 'tbo' 'between' 'add'
                if test $count = 0
                    continue
                end
                set count (math $count + 1)
            case '-*'
            case '*'
                set count (math $count + 1)
        end
    end
    echo $count
end

complete -c kelvane-calc -f

set -l commands bbc brc cia cpg pqr tbo
complete -c kelvane-calc -s h -l help -d 'Print the help and exit'
complete -c kelvane-calc -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version block and exit'
complete -c kelvane-calc -n "not __fish_seen_subcommand_from $commands" -a bbc -d 'A data size in all fourteen denominations'
complete -c kelvane-calc -n "not __fish_seen_subcommand_from $commands" -a brc -d 'Video bitrate, length and file size'
complete -c kelvane-calc -n "not __fish_seen_subcommand_from $commands" -a cia -d 'A value in every unit of its family'
complete -c kelvane-calc -n "not __fish_seen_subcommand_from $commands" -a cpg -d 'Evenly spaced chapter time codes'
complete -c kelvane-calc -n "not __fish_seen_subcommand_from $commands" -a pqr -d 'Size, aspect ratio and EXIF summary of pictures'
complete -c kelvane-calc -n "not __fish_seen_subcommand_from $commands" -a tbo -d 'The time between two date-times, or one moved'

set -l json_commands bbc brc cia cpg pqr between add
complete -c kelvane-calc -n "__fish_seen_subcommand_from $json_commands" -l json -d 'Print the result as JSON'

# bbc
complete -c kelvane-calc -n '__fish_seen_subcommand_from bbc' -l general -d 'Up to 15 significant digits'
complete -c kelvane-calc -n '__fish_seen_subcommand_from bbc' -l files -F -r -d 'Sum these files\' sizes'
complete -c kelvane-calc -n '__fish_seen_subcommand_from bbc; and test (__kelvane_calc_positionals) = 1' \
    -a 'bit kilobit megabit gigabit terabit petabit exabit byte kilobyte megabyte gigabyte terabyte petabyte exabyte b Kb Mb Gb Tb Pb Eb B KB MB GB TB PB EB'

# brc
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l lock -x -a 'video length size' -d 'Compute this quantity'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l video -x -d 'Video bitrate in Mbps'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l length -x -d 'Running length as SECONDS or H:MM:SS'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l size -x -d 'File size in MB'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l audio-streams -x -a '0 1 2 3 4 5 6 7 8 9' -d 'Audio streams'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l audio-format -x -a 'mpeg pcm' -d 'Audio format'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l audio-bitrate -x -a '64 96 112 128 160 192 224 256 320 384' -d 'Kbps per MPEG stream'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l fps -x -d 'Frames per second'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l length-max -x -a '1 2 3 4 5 6 7 8 9' -d 'Longest length in hours'
complete -c kelvane-calc -n '__fish_seen_subcommand_from brc' -l size-max -x -a '1024 2048 3072 4096 5120 6144 7168 8192 9216' -d 'Largest file size in MB'

# cia
complete -c kelvane-calc -n '__fish_seen_subcommand_from cia' -l to -x -a '(__kelvane_calc_cia_units)' -d 'Only the value in this unit'
complete -c kelvane-calc -n '__fish_seen_subcommand_from cia' -l general -d 'Up to 15 significant digits'
complete -c kelvane-calc -n '__fish_seen_subcommand_from cia; and test (__kelvane_calc_positionals) = 1' -a '(__kelvane_calc_cia_units)'

# cpg
complete -c kelvane-calc -n '__fish_seen_subcommand_from cpg' -l begin -x -d 'First chapter after the zero point, in ms'
complete -c kelvane-calc -n '__fish_seen_subcommand_from cpg' -l interval -x -d 'Distance between chapters, in ms'
complete -c kelvane-calc -n '__fish_seen_subcommand_from cpg' -l chapters -x -d 'Lines in the list'
complete -c kelvane-calc -n '__fish_seen_subcommand_from cpg' -l decimals -x -a '0 1 2 3' -d 'Digits of the second\'s fraction'
complete -c kelvane-calc -n '__fish_seen_subcommand_from cpg' -l format -x -a 'txt matroska ogm ffmetadata timestamps' -d 'Chapter file format'
complete -c kelvane-calc -n '__fish_seen_subcommand_from cpg' -s o -l output -F -r -d 'Write the chapter file to FILE'

# pqr
complete -c kelvane-calc -n '__fish_seen_subcommand_from pqr' -l all -d 'Also the metadata pages'
complete -c kelvane-calc -n '__fish_seen_subcommand_from pqr' -F

# tbo
complete -c kelvane-calc -n '__fish_seen_subcommand_from tbo; and not __fish_seen_subcommand_from between add' -a between -d 'The time between T1 and T2'
complete -c kelvane-calc -n '__fish_seen_subcommand_from tbo; and not __fish_seen_subcommand_from between add' -a add -d 'T moved by COUNT UNITs'
complete -c kelvane-calc -n '__fish_seen_subcommand_from add; and test (__kelvane_calc_positionals) = 2' \
    -a 'seconds minutes hours days weeks months years'
