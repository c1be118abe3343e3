# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for kelvane-calc: its subcommands, their options, and the
# values an option or a unit word takes. Kept to the program's --help by the
# completion test in cli/tests.

# The unit names CIA knows, as "kelvane-calc cia --help" lists them.
_kelvane_calc_cia_units() {
  # The Flow and Velocity lines describe a unit per a time unit; they list none.
  "$1" cia --help 2>/dev/null | sed -n '/^Units by family/,/^[^ ]/{/ per /d;s/^  [A-Za-z]*://p}'
}

_kelvane_calc_options() {
  case $1 in
    "") echo "-h --help --version" ;;
    bbc) echo "-h --help --general --files --json" ;;
    brc) echo "-h --help --lock --video --length --size --audio-streams --audio-format --audio-bitrate --fps --length-max --size-max --json" ;;
    cia) echo "-h --help --to --general --json" ;;
    cpg) echo "-h --help --begin --interval --chapters --decimals --format -o --output --json" ;;
    pqr) echo "-h --help --all --json" ;;
    tbo) echo "-h --help" ;;
    "tbo between" | "tbo add") echo "-h --help --json" ;;
  esac
}

_kelvane_calc_subcommands() {
  case $1 in
    "") echo "bbc brc cia cpg pqr tbo" ;;
    tbo) echo "between add" ;;
  esac
}

# The options that take the next word as their value.
_kelvane_calc_takes_value() {
  case $1 in
    --lock | --video | --length | --size | --audio-streams | --audio-format | --audio-bitrate | --fps | \
      --length-max | --size-max | --to | --begin | --interval | --chapters | --decimals | --format | \
      -o | --output) return 0 ;;
  esac
  return 1
}

_kelvane_calc_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

_kelvane_calc() {
  local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=""
  local path="" word values="" i
  local -i positionals=0 in_files=0
  # Walk the words before the one completed: the subcommands named, the
  # positional values given since the last of them, and the option whose
  # value the word at hand is.
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -n $prev ]]; then
      prev=""
      continue
    fi
    case $word in
      --files) in_files=1 ;;
      -*)
        in_files=0
        _kelvane_calc_takes_value "$word" && prev=$word
        ;;
      *)
        if ((in_files)); then continue; fi
        if ((positionals == 0)) && [[ " $(_kelvane_calc_subcommands "$path") " == *" $word "* ]]; then
          path=${path:+$path }$word
        else
          positionals+=1
        fi
        ;;
    esac
  done

  case $prev in
    --lock) values="video length size" ;;
    --audio-streams) values="0 1 2 3 4 5 6 7 8 9" ;;
    --audio-format) values="mpeg pcm" ;;
    --audio-bitrate) values="64 96 112 128 160 192 224 256 320 384" ;;
    --length-max) values="1 2 3 4 5 6 7 8 9" ;;
    --size-max) values="1024 2048 3072 4096 5120 6144 7168 8192 9216" ;;
    --decimals) values="0 1 2 3" ;;
    --format) values="txt matroska ogm ffmetadata timestamps" ;;
    --to) values=$(_kelvane_calc_cia_units "$program") ;;
    -o | --output)
      _kelvane_calc_files "$cur"
      return
      ;;
    ?*)
      COMPREPLY=() # a number or a time: nothing to offer
      return
      ;;
    *)
      if [[ $cur == -* ]]; then
        values=$(_kelvane_calc_options "$path")
      elif ((in_files)) || [[ $path == pqr ]]; then
        _kelvane_calc_files "$cur"
        return
      elif [[ -n $(_kelvane_calc_subcommands "$path") ]]; then
        values=$(_kelvane_calc_subcommands "$path")
      else
        case "$path:$positionals" in
          bbc:1) values="bit kilobit megabit gigabit terabit petabit exabit byte kilobyte megabyte gigabyte terabyte petabyte exabyte b Kb Mb Gb Tb Pb Eb B KB MB GB TB PB EB" ;;
          cia:1) values=$(_kelvane_calc_cia_units "$program") ;;
          "tbo add:2") values="seconds minutes hours days weeks months years" ;;
        esac
      fi
      ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
}

complete -F _kelvane_calc kelvane-calc
