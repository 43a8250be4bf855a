# bash completion for vortaniq: the commands, their options and option values; file names
# everywhere else.
_vortaniq_reply() {
  mapfile -t COMPREPLY < <(compgen "$@")
}

_vortaniq() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  local command=${COMP_WORDS[1]}
  COMPREPLY=()

  if ((COMP_CWORD == 1)); then
    _vortaniq_reply -W 'convert preview --help --version' -- "$cur"
    return
  fi

  case $prev in
    --system)
      _vortaniq_reply -W 'eagle tango ariadne pcad lpkf' -- "$cur"
      return
      ;;
    --units)
      _vortaniq_reply -W 'inch mm' -- "$cur"
      return
      ;;
    --zeros)
      _vortaniq_reply -W 'leading trailing' -- "$cur"
      return
      ;;
    --drill-format)
      _vortaniq_reply -W 'inch,tz inch,lz mm,tz mm,lz' -- "$cur"
      return
      ;;
    --wire-layer | --flash-layer | --clear-layer | --format | --layer)
      return
      ;;
  esac

  if [[ $cur == -* ]]; then
    case $command in
      convert)
        _vortaniq_reply -W '--apertures --system --layer --list --wire-layer --flash-layer
          --clear-layer --signal-names --output -o --labels --board --format --units --zeros
          --drill-format --preview --quiet --help -h --version' -- "$cur"
        ;;
      preview)
        _vortaniq_reply -W '--output -o --help -h' -- "$cur"
        ;;
    esac
    return
  fi

  case $command in
    convert | preview)
      compopt -o filenames 2>/dev/null
      _vortaniq_reply -f -- "$cur"
      ;;
  esac
}
complete -F _vortaniq vortaniq
